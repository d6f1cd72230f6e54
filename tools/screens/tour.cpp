/*
 * Drives the game through scripted play sessions and hands each screen worth seeing to the visitor
 * under a name. Each leg starts its own player from a save made to bring up certain screens, then
 * taps, waits and shows in a fixed order. Every step relies on the panel the one before it left
 * open, so a tap moved or dropped changes what the later names show. The legs share nothing but
 * the visitor.
 */
#include "screens/tour.h"

#include <fmt/format.h>

#include "desktop/local_games.h"
#include "desktop/local_permission.h"
#include "desktop/placeholder_ads.h"
#include "game/core/constants.h"
#include "game/progress/built_in.h"

namespace screens {
namespace {

using game::Constants;
using support::Player;
using support::Save;

// Number of themes and also of skins, since one index picks both.
constexpr int kWardrobeSize = 6;

/// A player who stops to have the screen looked at.
struct Tourist : Player {
    Tourist(const Visitor& visitor, const Save& save, const Setup& setup = {}) : Player(save, setup), visit(visitor) {}

    // Lets game time pass before the visit, so that panels have settled. Screens with longer
    // animations pass a longer wait.
    void Show(const std::string& name, double settleSeconds = 0.6) {
        Wait(settleSeconds);
        visit(name, *this);
    }
    void Open(const std::string& button, const std::string& name) {
        Tap(button);
        Show(name);
    }
    /// Opens a panel, and closes it again with the back key.
    void Peek(const std::string& button, const std::string& name) {
        Open(button, name);
        Back();
    }

    // Only a reference, so the visitor must outlive the tourist.
    const Visitor& visit;
};

// Edits the remote config before play, as a setup step. Only the first match is replaced; if there
// is none, find returns npos and replace throws.
void GiveLevelOneAHint(Player& player) {
    constexpr std::string_view kNoLink = R"("Url": "")";
    std::string& gameData = player.backend.values.at(Constants::RemoteConfigKey::GAME_DATA_KEY);
    gameData.replace(gameData.find(kNoLink), kNoLink.size(), R"("Url": "https://example.com/hint")");
}

void Menus(const Visitor& visit) {
    Tourist tourist(visit, Save::FreshInstall().Coins(999999).Lives(17));
    tourist.Show("main_menu");
    tourist.Open("Gears", "gears_skins");
    tourist.Peek("Tabs/Themes", "gears_themes");
    tourist.Open("Settings", "settings");
    tourist.Peek("Credits", "credits");
    tourist.Back();
    tourist.Peek("Leaderboard", "leaderboards");
    tourist.Open("OpenShop", "shop");
    tourist.Peek("Lives For Coins", "shop_confirmation");
    tourist.Back();
    tourist.Show("confirm_quit");
    tourist.Back();
    tourist.Open("Play", "level_selection_fresh");
    tourist.Open("Levels/1", "legal");
    tourist.Open("Legal/Accept", "legal_toast");

    // The splash belongs to the start of a run, so the game is quit and begun again. The wait is
    // shorter than the usual 0.6 s to catch it early.
    tourist.Quit();
    tourist.Begin();
    tourist.Show("splash", 0.2);
}

void Shortages(const Visitor& visit) {
    // With no lives, Play leads to the offer of more lives instead of the level list.
    Tourist tourist(visit, Save{}.Lives(0), [](Player& player) { player.device.info.supportsVibration = true; });
    tourist.Peek("Settings", "settings_with_vibration");
    tourist.Open("Play", "get_more_lives");
    tourist.Tap("GetMoreLives/Shop").Wait(0.3);
    tourist.Peek("Lives For Coins", "not_enough_coins");
    tourist.Back();
    // Comes last because the same Play button must first show the lives panel while the network is
    // up.
    tourist.network.Disconnect();
    tourist.Open("Play", "no_internet");
}

void Attempts(const Visitor& visit) {
    Tourist tourist(visit, Save{}.Coins(250), GiveLevelOneAHint);
    tourist.EnterLevel(1);
    tourist.Show("tutorial", 1.1);
    // This one shot serves two ends: the pause is opened while the attempt runs, and once Back has
    // left it, the attempt goes on to GameOver with no further shot.
    tourist.Shoot(0).Tap("Pause");
    tourist.Show("pause");
    tourist.Peek("PausePanel/Restart", "confirm_restart");
    tourist.Peek("PausePanel/Quit", "confirm_quit_level");
    tourist.Back();
    tourist.Await("GameOver");
    tourist.Show("game_over");
    tourist.Peek("GameOver/Hint", "confirm_hint");
    tourist.Peek("GameOver/Skip", "confirm_skip");
    tourist.Peek("GameOver/Home", "confirm_home");
    tourist.Tap("GameOver/Retry");
    // Retry brings the level's scene up again, so the solution is shot only once that scene is
    // there.
    tourist.AwaitScene(Constants::LevelIds::AA).ShootSolution().Await("Winner");
    tourist.Show("winner", 2.5);
    tourist.Tap("Winner/Claim");
    tourist.Await("Ad").Tap("Ad/Finish");
    tourist.Show("winner_claimed");
    tourist.Tap("Winner/Levels");
    tourist.AwaitScene(Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME).EnterLevel(3);
    tourist.Show("bounce_intro");
}

void LastLevel(const Visitor& visit) {
    constexpr int kLast = Constants::LevelIds::COUNT;
    // Every level before the last is cleared, which opens the last one. The single life makes
    // Retry after the win end at GetMoreLives, the way to the shop inside a level.
    Save save = Save{}.Lives(1).Cleared(kLast - 1);
    Tourist tourist(visit, save.Stars(kLast - 3, -2).Stars(kLast - 2, 1).Stars(kLast - 5, 2));
    tourist.Tap("Play").Wait(0.5);
    tourist.Show("level_selection_late");
    tourist.EnterLevel(kLast);
    tourist.Show("last_level", 0);
    tourist.ShootSolution().Await("Winner");
    tourist.Show("winner_last_level", 2.5);
    tourist.Tap("Winner/Retry").Wait(0.5);
    tourist.Open("GetMoreLives/Shop", "shop_in_level");
}

// Pairs each theme with the skin of the same index, so six saves cover both sets.
void Wardrobe(const Visitor& visit) {
    constexpr std::array<int, kWardrobeSize> kLevels{20, 30, 45, 58, 72, 90};
    for (std::size_t item = 0; item < kWardrobeSize; ++item) {
        std::array<int, kWardrobeSize> states{};
        // Marks just one item: for index 2 the stored text is {"States":[0,0,2,0,0,0]}, the
        // pictures are named theme_3 and the level is 45.
        states[item] = 2;
        const std::string stored = fmt::format(R"({{"States":[{}]}})", fmt::join(states, ","));
        Tourist tourist(
            visit, Save{}.Set(Constants::PrefsKey::SKINS_KEY, stored).Set(Constants::PrefsKey::THEMES_KEY, stored));
        tourist.Show(fmt::format("theme_{}_menu", item + 1));
        tourist.EnterLevel(kLevels[item]).ShootSolution();
        tourist.Show(fmt::format("theme_{}_level", item + 1), 0.7);
    }
}

void DebugTools(const Visitor& visit) {
    // The flag is set in the setup step, before the tourist looks for the Debug button.
    Tourist tourist(visit, Save{}, [](Player& player) { player.device.info.isDebugBuild = true; });
    tourist.Tap("Debug").Wait(0.4).Tap("Unlimited lives").Tap("Screen log");
    tourist.Open("Function test", "debug_main_menu");
    tourist.Tap("Debug");
    tourist.EnterLevel(3).Wait(3);
    tourist.Open("Debug", "debug_level");
}

void SystemScreens(const Visitor& visit) {
    Tourist tourist(visit, Save{});
    // Declared before the services that use it, so it is destroyed after them.
    support::FakePreferences store;
    desktop::LocalGames games(support::AssetsFolder() / "services/games_service.json", store, tourist.network,
                              tourist.log);
    games.SignIn([](platform::SignInStatus) {});
    tourist.Show("system_sign_in");
    tourist.Tap("SignIn/Accept");
    // Progress is reported before the list opens, so that the picture has an entry to show for it.
    // The score below goes ahead of its leaderboard likewise.
    games.ReportProgress("ml_level_000000005", 100, {});
    games.ShowAchievements();
    tourist.Show("system_achievements");
    tourist.Back();
    games.ReportScore(128, game::built_in::kStarBoard.id, {});
    games.ShowLeaderboard(game::built_in::kStarBoard.id);
    tourist.Show("system_leaderboard");
    tourist.Back();

    desktop::LocalPermission permission(store, tourist.log);
    permission.Request([](platform::PermissionStatus) {});
    tourist.Show("system_notifications");
    tourist.Back();

    desktop::PlaceholderAds ads(tourist.network);
    // The load callback shows the ad itself, so no tap is needed before the picture.
    ads.LoadRewardedAd("tour", [](const auto& ad, const std::string& /*error*/) { ad->Show({}); });
    tourist.Show("system_ad");
}

}  // namespace

void Tour(const Visitor& visit) {
    // Each leg is a plain function that builds its own player, so legs can be reordered or run
    // alone.
    for (const auto leg : {Menus, Shortages, Attempts, LastLevel, Wardrobe, DebugTools, SystemScreens}) leg(visit);
}

}  // namespace screens
