/*
 * Plays the game from a first start to its last level through the buttons and the stored
 * solutions, then checks the totals. Each level's win panel leads to the next, so a failed step
 * stops the run where it happened. The player starts without having agreed to the services, which
 * makes the system dialogs part of the path.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/core/constants.h"
#include "game/progress/built_in.h"
#include "support/player.h"

namespace {

using game::Constants;
using support::Player;

/// Says yes to whatever the system asks at the start of a level.
void AnswerTheSystem(Player& player) {
    // Each pass runs a frame first, so the loop moves on even when neither dialog shows yet.
    while (player.App().systemScreens.IsBusy()) {
        player.Frames();
        for (const char* yes : {"SignIn/Accept", "Notifications/Allow"}) {
            if (player.Sees(yes)) player.Tap(yes).Frames(2);
        }
    }
}

void GoOnToTheNextLevel(Player& player) {
    player.Wait(1.2).Tap("Winner/Next");
    // Without a life left, the first tap brought up the offer instead. The ad's life lets the
    // second tap on Next go through.
    if (!player.Sees("GetMoreLives")) return;
    player.Wait(0.5).Tap("GetMoreLives/WatchAd");
    player.Await("Ad").Tap("Ad/Finish").Wait(0.5).Tap("Winner/Next");
}

TEST(Campaign, AFreshInstallIsPlayedToThreeHundredStarsByItsButtons) {
    Player player(support::Save::FreshInstall(), [](Player& starting) {
        starting.games.agreed = false;
        starting.notifications.enabled = false;
    });
    player.Tap("Play").Wait(0.5).Tap("Play").Wait(0.5).Tap("Legal/Age").Tap("Legal/Accept");

    int tutorials = 0;
    for (int level = 1; level <= Constants::LevelIds::COUNT; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level));
        if (level > 1) GoOnToTheNextLevel(player);
        AnswerTheSystem(player.AwaitScene(Constants::LevelIds::Of(level)));
        tutorials += player.Sees("Tutorial");
        player.ShootSolution().Await("Winner");
        ASSERT_EQ(player.Stars(level), 3);
    }

    player.Wait(1);
    EXPECT_FALSE(player.Sees("Winner/Next"));
    EXPECT_EQ(tutorials, 8);
    EXPECT_EQ(player.games.scores[game::built_in::kStarBoard.id], 300);
    EXPECT_EQ(player.games.scores[game::built_in::kEnergyBoard.id], 100);
    // Fifty wins at 45 coins and fifty at 30 make 3750. Lives come from ads here, so no coins are
    // spent.
    EXPECT_EQ(player.Coins(), 50 * 45 + 50 * 30);
    std::vector<std::string> earned{game::built_in::kTutorialAchievementId};
    // The number is padded to nine digits: 5 becomes "ml_level_000000005".
    for (const int levels : {5, 10, 15, 20, 30, 40, 50}) earned.push_back(fmt::format("ml_level_{:09}", levels));
    for (const int stars : {20, 40, 60, 100, 150}) earned.push_back(fmt::format("ml_stars_{:09}", stars));
    EXPECT_THAT(player.games.unlocked, testing::IsSupersetOf(earned));
    EXPECT_THAT(player.backend.reports, testing::IsEmpty());
}

}  // namespace
