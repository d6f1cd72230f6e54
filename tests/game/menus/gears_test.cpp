/*
 * Plays through the page where a ghost skin and a theme are chosen, and follows each choice into
 * level selection, a level and a restart. Taps go through the simulated player, and the results
 * are read back from button texts, sprite asset names and stored preferences. The carousel tests
 * measure where the theme cards stand on the screen, so they let a glide finish before they judge.
 * HoldAds delays the ads layer's answer, which the inventory waits for, to test what happens in
 * between.
 */
#include <gmock/gmock.h>

#include "engine/widgets.h"
#include "support/player.h"

namespace {

using engine::Vec2;
using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::StartsWith;

// Seconds to wait until a carousel glide is over and the cards rest.
constexpr double kGlide = 0.3;
constexpr float kMiddle = engine::kScreenSize.x / 2;

std::string ArtOf(const Player& player, const char* path) {
    return player.Require(path).Require<engine::Image>().GetSprite().Picture().asset;
}

std::string GhostArt(const Player& player) {
    return player.Require("Ghost").GetInChildren<engine::SpriteRenderer>()->sprite.Picture().asset;
}

/// The number of the theme whose card rests in the middle of the screen, or 0.
int ThemeOnShow(Player& player) {
    // A card in mid-glide would match no position, so the glide has to end first. The tolerance of
    // 0.1 absorbs rounding.
    player.Wait(kGlide);
    for (int theme = 1; theme <= 6; ++theme) {
        if (std::abs(player.CenterOf("theme_" + std::to_string(theme)).x - kMiddle) < 0.1f) return theme;
    }
    return 0;
}

// Meant as the player's setup step, so that the answers are already held back when the game
// starts.
void HoldAds(Player& player) {
    player.ads.latency.held = true;
}

TEST(Gears, AChoiceShowsAtOnceAndInLevelsAndAfterARestart) {
    Player player;
    player.Tap("Gears").Frames().Tap("skin_4");
    EXPECT_EQ(player.TextOf("skin_4/State"), "In Use");
    EXPECT_EQ(player.TextOf("skin_1/State"), "Select");
    EXPECT_NE(player.Require("skin_4/State").Require<engine::Image>().color,
              player.Require("skin_1/State").Require<engine::Image>().color);
    EXPECT_EQ(ArtOf(player, "Mascot/Figure"), "skins/skin_4_icon");

    // The card has to come to rest before the tap, which aims at where it stands.
    player.Tap("Themes").Tap("Next").Wait(kGlide).Tap("theme_2");
    EXPECT_EQ(player.TextOf("theme_2/State"), "In Use");
    EXPECT_EQ(player.TextOf("theme_1/State"), "Select");
    EXPECT_EQ(ArtOf(player, "Background"), "themes/theme_2_menu");

    player.Back();
    // The first pass ends with a restart, so the second one sees only what was stored.
    for (const char* run : {"the same run", "after a restart"}) {
        SCOPED_TRACE(run);
        player.Tap("Play");
        EXPECT_EQ(ArtOf(player.AwaitScene("LevelSelection"), "Background"), "themes/theme_2_menu");
        player.EnterLevel(1);
        EXPECT_EQ(ArtOf(player, "Background"), "themes/theme_2_level");
        EXPECT_EQ(GhostArt(player), "skins/skin_4_happy");
        player.Restart();
    }
}

TEST(Gears, EveryPressIsCountedAlsoOnTheItemInUse) {
    Player player;
    // Drops what opening the page reported, leaving just the two presses below.
    player.Tap("Gears").Frames().backend.events.clear();
    player.Tap("skin_1").Tap("skin_2");
    EXPECT_THAT(player.backend.events, ElementsAre("b_item_click_inventory_panel_mainmenu inventory_item_id=skin_1",
                                                   "b_item_click_inventory_panel_mainmenu inventory_item_id=skin_2"));
}

TEST(Gears, ALaterVisitShowsAndChangesTheSameInventory) {
    Player player;
    player.Tap("Gears").Frames().Tap("skin_3").Back().Tap("Play");
    player.AwaitScene("LevelSelection").Back();
    player.AwaitScene("_MainMenu").Tap("Gears").Frames();
    // Still six cards: the second visit has not added another set beside the first.
    EXPECT_EQ(player.Require("skin_3").Parent()->Children().size(), 6U);
    EXPECT_EQ(player.TextOf("skin_3/State"), "In Use");
    player.Tap("skin_6");
    EXPECT_EQ(player.TextOf("skin_3/State"), "Select");
    // 2 marks the item in use and 1 the others, so the 2 has moved from the third place to the
    // sixth.
    EXPECT_EQ(player.preferences.GetString("IapSkins", ""), R"({"States":[1,1,1,1,1,2]})");
}

TEST(Gears, APlayerWhoLeavesBeforeTheAdsLayerAnswersStillGetsTheirSkinAndTheme) {
    // The second skin and the third theme are stored as in use, but the inventory cannot tell
    // while the ads layer is silent.
    Player player{Save{}.Set("IapSkins", R"({"States":[1,2]})").Set("IapThemes", R"({"States":[1,1,2]})"), HoldAds};
    player.Tap("Play");
    EXPECT_EQ(ArtOf(player.AwaitScene("LevelSelection"), "Background"), "themes/theme_1_menu");
    player.ads.latency.held = false;
    player.Frames(3);
    // The scene that is already open changes its background; it need not be entered again.
    EXPECT_EQ(ArtOf(player, "Background"), "themes/theme_3_menu");
    EXPECT_THAT(GhostArt(player.EnterLevel(1)), StartsWith("skins/skin_2"));
}

TEST(Carousel, ArrowsWrapRoundInTheDirectionOfTravel) {
    Player player;
    player.Tap("Gears").Tap("Themes").Tap("Previous");
    // Checked before any waiting, as only the start of the glide shows the side the card comes
    // from.
    EXPECT_LT(player.CenterOf("theme_6").x, kMiddle) << "comes in from the left";
    EXPECT_EQ(ThemeOnShow(player), 6);
    EXPECT_GT(player.Require("Dots/6").look.scale, player.Require("Dots/1").look.scale);

    player.Tap("Next");
    EXPECT_GT(player.CenterOf("theme_1").x, kMiddle) << "comes in from the right";
    EXPECT_EQ(ThemeOnShow(player), 1);

    // Counted from theme 1, three steps forward and one back give 3, although no tap waits for the
    // glide before it.
    player.Tap("Next").Tap("Next").Tap("Next").Tap("Previous");
    EXPECT_EQ(ThemeOnShow(player), 3) << "taps during a glide all count";
}

TEST(Carousel, FollowsTheFingerAndTurnsBeyondATenthOfTheScreen) {
    Player player;
    player.Tap("Gears").Tap("Themes");
    const Vec2 start = player.CenterOf("Carousel");
    // The card follows the finger sideways only: 50 to the left moves it, 30 across does not.
    player.Press(start).MoveTo(start + Vec2{-50, 30});
    EXPECT_NEAR(player.CenterOf("theme_1").x, kMiddle - 50, 0.1);
    EXPECT_NEAR(player.CenterOf("theme_1").y, start.y, 0.1);
    player.Release();

    // Each drag starts from the theme the one before left: -72 stays on 1, -73 turns to 2, 72
    // stays on 2, -300 turns just one card to 3, and 73 turns back to 2.
    for (const auto& [distance, theme] : {std::pair{-72.f, 1}, {-73.f, 2}, {72.f, 2}, {-300.f, 3}, {73.f, 2}}) {
        player.Wait(kGlide).Drag(start, start + Vec2{distance, 0});
        EXPECT_EQ(ThemeOnShow(player), theme) << distance;
    }
    EXPECT_EQ(player.TextOf("theme_1/State"), "In Use") << "a swipe selects nothing";
}

TEST(Carousel, WorksWhenItWakesBeforeTheInventory) {
    Player player{Save{}, HoldAds};
    // With no cards to show yet, these presses must not add up to an offset; the carousel still
    // starts on theme 1.
    player.Tap("Gears").Tap("Themes").Tap("Next").Tap("Previous").Tap("Previous");
    EXPECT_FALSE(player.Sees("theme_1"));
    player.ads.latency.held = false;
    EXPECT_EQ(ThemeOnShow(player), 1);
    player.Tap("Previous");
    EXPECT_EQ(ThemeOnShow(player), 6);
    player.Tap("theme_6");
    EXPECT_EQ(ArtOf(player, "Background"), "themes/theme_6_menu");
}

TEST(Tabs, ShowOneSectionAndTellHoverFromSelection) {
    Player player;
    player.Tap("Gears");
    // Reads the colour anew at each call, as hovering and selecting change it.
    const auto tint = [&](const char* tab) { return player.Require(tab).Require<engine::Image>().color; };
    const engine::Color selected = tint("Skins");
    const engine::Color idle = tint("Themes");
    EXPECT_EQ(player.TextOf("GearsPanel/Title"), "Pick a ghost");
    EXPECT_FALSE(player.Sees("Carousel"));
    EXPECT_FLOAT_EQ(player.Require("Skins").scale.x, 1.01f);
    EXPECT_FLOAT_EQ(player.Require("Themes").scale.x, 1.1f);

    player.MoveTo(player.CenterOf("Themes"));
    // Hovering has a colour of its own, unlike both the selected and the idle one.
    EXPECT_THAT((std::array{selected, idle}), testing::Not(Contains(tint("Themes"))));
    player.MoveTo({1, 1});
    EXPECT_EQ(tint("Themes"), idle);

    player.audio.TakeEffects();
    // A second tap on the open tab sounds again, while hovering is silent. The pointer ends on the
    // tab, so the colour check below also shows that selection wins over hover.
    player.Tap("Themes").Tap("Themes").MoveTo({1, 1}).MoveTo(player.CenterOf("Themes"));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button", "button"));
    EXPECT_EQ(player.TextOf("GearsPanel/Title"), "Pick a place");
    EXPECT_EQ(tint("Themes"), selected);
    EXPECT_EQ(tint("Skins"), idle);
    EXPECT_TRUE(player.Sees("Carousel"));
    EXPECT_FALSE(player.Sees("skin_1"));
}

}  // namespace
