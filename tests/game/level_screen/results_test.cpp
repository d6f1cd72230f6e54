/*
 * Wins or loses a level through Attempt, then follows the buttons of the result panels and checks
 * what they show, cost and pay. A level is entered with 23 lives left by default, and a retry, a
 * skip or the next level takes one more, which is where the 22 and 21 below come from. Where a
 * test calls Kill or Restart before it looks, the result has to have been kept by then. The meter
 * tests add an ad, whose reward may fail or come late.
 */
#include "game/level_screen/attempting.h"
#include "game/level_screen/speedometer.h"

namespace attempting {
namespace {

// At 30 coins the hint can be bought once from the 50 of one test and not at all from the 10 of
// another.
const Player::Setup kWithHint = Records(R"({"Hint": {"Coins": 30, "Url": "https://example.com/hint"}})");

TEST(Winning, StarsFallAtEachThirdOfTheAllowance) {
    // Entering the level and the flight take half a second.
    for (const auto& [wait, stars] : {std::pair{4.3, 3}, {4.7, 2}, {9.3, 2}, {9.7, 1}, {60.0, 1}}) {
        Attempt attempt(52);
        // The thirds of a 15 s allowance end at 5 and 10 s. With the half second added, 4.3 gives
        // 4.8 and three stars, 4.7 gives 5.2 and two, 9.7 gives 10.2 and one. A win after 60 s
        // still earns one star.
        attempt.Wait(wait);
        attempt.Win();
        EXPECT_EQ(attempt.Stars(52), stars) << wait;
        EXPECT_EQ(attempt.Sees("Winner/Star3"), stars == 3);
        EXPECT_EQ(attempt.Sees("Winner/Star2"), stars >= 2);
    }
}

TEST(Winning, PaysForNewStarsOrElseTheRepeatReward) {
    // A win at once earns three stars at 15 coins for each new one: from 0 stored that is 45, from
    // 1 it is 30. With 3 stored nothing is new and the repeat reward of 5 is paid. The -2 of a
    // skipped level counts as no stars.
    for (const auto& [stored, coins] : {std::pair{0, 45}, {1, 30}, {3, 5}, {-2, 45}}) {
        Attempt attempt(1, Save{}.Stars(1, stored));
        EXPECT_EQ(attempt.Win().TextOf("Winner/Reward"), std::to_string(coins));
        attempt.Kill();
        EXPECT_EQ(attempt.Coins(), coins) << stored;
        EXPECT_EQ(attempt.Stars(1), 3);
    }
}

TEST(Winning, AbsurdRewardsNeitherWrapNorTakeCoins) {
    // Three stars at the largest int would overflow, so the sum has to stop at that value.
    // Negative rewards count as nothing and leave the 9 coins alone.
    EXPECT_EQ(Attempt(1, {}, Records(R"({"PerStarCoinValue": 2147483647})")).Win().Coins(), 2147483647);
    EXPECT_EQ(
        Attempt(1, Save{}.Coins(9), Records(R"({"PerStarCoinValue": -5, "RepeatLevelClearCoins": -5})")).Win().Coins(),
        9);
}

TEST(Winning, ReportsTheBouncesUsedAndLeadsOnForALife) {
    Attempt attempt(1);
    // The goal is above the ghost, so a shot downwards has to bounce once before it wins.
    attempt.Shoot(270).Await("Winner");
    EXPECT_THAT(attempt.backend.events, Contains("level_won_l_aa bounce_count_used=1"));
    EXPECT_FALSE(attempt.CanTap("Winner/Retry")) << "a button that can't be seen yet must not cost a life";

    attempt.Wait(1.5);
    attempt.GoOn("Winner/Retry", 1).Win().GoOn("Winner/Next", 2);
    EXPECT_EQ(attempt.TextOf("Hud/Level"), "Level 2");
    EXPECT_EQ(attempt.TextOf("Hud/Lives"), "21 Energy");
    EXPECT_THAT(attempt.backend.events,
                testing::IsSupersetOf({"level_retry_l_aa", "b_next_winner_panel level_id=l_aa level_number=1"}));
}

TEST(Results, OfferOnlyWhatApplies) {
    EXPECT_FALSE(Attempt(100).Win().Sees("Winner/Next"));
    EXPECT_FALSE(Attempt(100).Lose().Sees("GameOver/Skip"));
    // One stored star is enough to withdraw the skip, since the level has been won before.
    EXPECT_FALSE(Attempt(1, Save{}.Stars(1, 1)).Lose().Sees("GameOver/Skip"));
    EXPECT_FALSE(Attempt(1).Lose().Sees("GameOver/Hint"));
    // A hint with an address but a price of 0 is treated as no hint, not as a free one.
    EXPECT_FALSE(Attempt(1, {}, Records(R"({"Hint": {"Coins": 0, "Url": "x"}})")).Lose().Sees("GameOver/Hint"));
}

TEST(Results, LeadToTheLevelsAndAfterAskingHome) {
    for (const std::string panel : {"Winner", "GameOver"}) {
        Attempt attempt(1);
        const auto finish = [&]() -> Attempt& { return panel == "Winner" ? attempt.Win() : attempt.Lose(); };
        // Back must leave the result panel open, or the tap on Levels would find nothing.
        finish().Back().Tap(panel + "/Levels");
        attempt.AwaitScene("LevelSelection").EnterLevel(1);
        finish().Tap(panel + "/Home").Tap("ConfirmHome/Cancel").Tap(panel + "/Home").Tap("ConfirmHome/Home");
        attempt.AwaitScene("_MainMenu");
        // The one life went on entering the level again; leaving for the levels or for home is
        // free.
        EXPECT_EQ(attempt.Lives(), 22);
    }
}

TEST(Results, AskingHomeSaysWhetherTheStarsAndCoinsAreSaved) {
    constexpr auto kSaved = "You go back to the main menu. Your stars and coins are saved.";
    constexpr auto kNotSaved = "You go back to the main menu. Your stars and coins could not be saved.";
    Attempt attempt(1);
    attempt.Lose().Tap("GameOver/Home");
    EXPECT_EQ(attempt.TextOf("ConfirmHome/Text"), kSaved);
    attempt.App().SetSaves(engine::kProgress, 0);
    // The open panel has one frame to change its sentence, so the text can't be fixed when it
    // opens.
    attempt.Frames(1);
    EXPECT_EQ(attempt.TextOf("ConfirmHome/Text"), kNotSaved) << "while it is open";
    attempt.Tap("ConfirmHome/Cancel").Tap("GameOver/Home");
    EXPECT_EQ(attempt.TextOf("ConfirmHome/Text"), kNotSaved);
    attempt.App().SetSaves(engine::kNotificationAnswer, engine::kNotificationAnswer);
    attempt.Frames(1);
    EXPECT_EQ(attempt.TextOf("ConfirmHome/Text"), kSaved) << "what the disk doesn't hold is not the stars and coins";
}

TEST(Losing, IsToldOnceAndARetryCostsALife) {
    Attempt attempt(1);
    // The two extra seconds give a loss that is noticed again on later frames time to be reported
    // or heard twice.
    attempt.Lose().Wait(2);
    EXPECT_EQ(attempt.TextOf("Hud/Bounces"), "0");
    EXPECT_EQ(std::ranges::count(attempt.backend.events, "level_bounce_over scene_name=l_aa"), 1);
    EXPECT_EQ(std::ranges::count(attempt.audio.TakeEffects(), "game_over"), 1);
    attempt.GoOn("GameOver/Retry", 1);
    EXPECT_EQ(attempt.TextOf("Hud/Bounces"), "1");
    EXPECT_EQ(attempt.Lives(), 22);
}

TEST(Skipping, CostsCoinsAndALifeAndIsKept) {
    Attempt attempt(4, Save{}.Coins(130));
    attempt.Lose().Tap("GameOver/Skip");
    EXPECT_EQ(attempt.TextOf("ConfirmSkip/Price"), "100");
    // The skip takes 100 of the 130 coins, and entering level 5 takes the life. The -2 stored for
    // level 4 marks it as skipped rather than won.
    attempt.GoOn("ConfirmSkip/Skip", 5).Kill();
    EXPECT_EQ(attempt.Stars(4), -2);
    EXPECT_EQ(attempt.Coins(), 30);
    EXPECT_EQ(attempt.Lives(), 22);
}

TEST(Hint, IsBoughtOnceAndThenOpensForFree) {
    Attempt attempt(1, Save{}.Coins(50), kWithHint);
    attempt.Lose().Tap("GameOver/Hint").Tap("ConfirmHint/Cancel").Tap("GameOver/Hint").Tap("ConfirmHint/Buy");
    // After the restart the purchase has to be known from what was stored: the hint opens without
    // asking, and 50 less 30 stays at 20.
    attempt.Restart().EnterLevel(1);
    attempt.Lose().Tap("GameOver/Hint");
    EXPECT_FALSE(attempt.Sees("ConfirmHint"));
    EXPECT_THAT(attempt.device.openedUrls, ElementsAre("https://example.com/hint", "https://example.com/hint"));
    EXPECT_EQ(attempt.Coins(), 20);
}

TEST(Paying, TooFewCoinsCostNothing) {
    Attempt attempt(1, Save{}.Coins(10), kWithHint);
    attempt.Lose().Tap("GameOver/Hint").Tap("ConfirmHint/Buy").Tap("NotEnoughCoins/Close");
    attempt.Tap("GameOver/Skip").Tap("ConfirmSkip/Skip").Tap("NotEnoughCoins/Shop");
    EXPECT_TRUE(attempt.Sees("Shop/Wallet"));
    EXPECT_THAT(attempt.device.openedUrls, IsEmpty());
    EXPECT_EQ(std::tuple(attempt.Coins(), attempt.Lives(), attempt.Stars(1)), std::tuple(10, 23, 0));
}

TEST(Paying, OfflineOrWithoutALifeNothingIsSpentStoredOrCounted) {
    const std::vector<std::string> ways[] = {{"Pause", "PausePanel/Restart", "ConfirmRestart/Restart"},
                                             {"GameOver/Retry"},
                                             {"GameOver/Skip", "ConfirmSkip/Skip"},
                                             {"Winner/Retry"},
                                             {"Winner/Next"}};
    for (const auto& buttons : ways) {
        for (const bool online : {false, true}) {
            SCOPED_TRACE(buttons.back());
            // Entering the level uses up the single life, so online there is none left to pay
            // with. Offline there are plenty, which leaves the network as the sole obstacle.
            Attempt attempt(1, Save{}.Lives(online ? 1 : 5).Coins(500));
            if (buttons[0].starts_with("Winner")) attempt.Win();
            if (buttons[0].starts_with("GameOver")) attempt.Lose();
            attempt.network.online = online;
            // Taken after the win or loss, whose own rewards are stored already, so a difference
            // can only come from the buttons.
            const auto stored = attempt.preferences.values;
            for (const std::string& button : buttons) attempt.Tap(button);
            attempt.Wait(1);
            EXPECT_TRUE(attempt.Sees(online ? "GetMoreLives" : "NoInternet"));
            EXPECT_EQ(attempt.preferences.values, stored);
            EXPECT_THAT(attempt.backend.events, Not(Contains(HasSubstr("level_retry"))));
        }
    }
}

game::Speedometer& MeterOf(const Attempt& attempt) {
    return attempt.Require("Meter").Require<game::Speedometer>();
}

TEST(Meter, PaysWhatItShowsInEveryBandAndAtTheRightEnd) {
    // 45 times 1.5 rounds to the even 68.
    const std::pair<float, int> stops[] = {{0.5f, 68}, {1.5f, 90}, {2.5f, 135}, {3.5f, 180}, {5.5f, 90}, {7, 68}};
    for (const auto& [place, coins] : stops) {
        Attempt attempt(1);
        const game::Speedometer& meter = MeterOf(attempt.Win());
        attempt.Press(attempt.CenterOf("Claim"));
        // Within 0.4 of a middle such as 1.5 the needle stays between 1.1 and 1.9, inside one
        // band. The right end has no such room and must be hit exactly.
        const float reach = place == 7 ? 0 : 0.4f;
        ASSERT_TRUE(attempt.WaitUntil([&, at = place] { return std::abs(meter.CurrentPlace() - at) <= reach; }));
        attempt.Release();
        EXPECT_EQ(attempt.TextOf("Claim/Amount"), std::to_string(coins));
        attempt.Await("Ad").Tap("Ad/Finish").Frames(3);
        EXPECT_EQ(attempt.Coins(), coins) << place;
        EXPECT_EQ(attempt.TextOf("Winner/Reward"), std::to_string(coins));
        EXPECT_FALSE(attempt.Sees("Meter"));
        EXPECT_THAT(attempt.backend.events, Contains("reward_ad_success scene_name=1"));
    }
}

TEST(Meter, AnAdThatIsMissingFailsOrIsClosedPaysNothingMore) {
    using support::FakeAds;
    for (const auto fault : {&FakeAds::loads, &FakeAds::shows, &FakeAds::grantsReward, &FakeAds::initializes}) {
        Attempt attempt(1, {}, [fault](Player& player) { player.ads.*fault = false; });
        attempt.Win().Tap("Claim").Frames(3);
        // Depending on the fault there may be no ad to end, and the claim button may or may not
        // come back. If it does, a second tap must not show a second ad.
        if (attempt.Sees("Ad")) attempt.Tap(fault == &FakeAds::grantsReward ? "Ad/Finish" : "Ad/Close").Frames(3);
        if (attempt.Sees("Claim")) attempt.Tap("Claim").Frames(3);
        EXPECT_LE(attempt.ads.shown, 1);
        EXPECT_EQ(attempt.GoOn("Winner/Next", 2).Coins(), 45);
    }
}

TEST(Meter, ARewardThatArrivesAfterTheSceneIsPaidOnce) {
    Attempt attempt(1);
    attempt.ads.rewardLatency.held = true;
    attempt.Win().Tap("Claim");
    // Read now, because the panel is gone with its scene when the reward is let through. The total
    // has to match this amount, with the 45 for the win contained in it.
    const int shown = std::stoi(attempt.TextOf("Claim/Amount"));
    attempt.Await("Ad").Tap("Ad/Finish");
    attempt.GoOn("Winner/Next", 2).ads.rewardLatency.held = false;
    attempt.Wait(1);
    EXPECT_EQ(attempt.Coins(), shown);
}

}  // namespace
}  // namespace attempting
