/*
 * Runs the real splash into bare scenes and checks what starting up sets in motion: the loading
 * bar, the back end with its fetched values, the lives, and the warning about failed saves.
 * Preferences, back end answers and build type are set on the BareGame before Begin or Launch,
 * because the start reads them. Begin stops in the splash's first frame, Launch goes on to the
 * menu. The tests of the warning use a support::Player instead and report failing saves through
 * SetSaves.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "bare_game.h"
#include "desktop/local_permission.h"
#include "desktop/offscreen.h"
#include "game/ads/ad_mob_manager.h"
#include "game/audio/music_manager.h"
#include "game/config/prompt_level_lists.h"
#include "game/config/remote_config_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/firebase_manager.h"
#include "game/flow/splash_screen.h"
#include "game/levels/level_map_manager.h"
#include "support/player.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Three ids are listed, yet the tests below expect two levels, with l_ab as the first. The order
// within the record counts, not the alphabet.
constexpr auto kTwoLevels = R"({"version01": {"levelData": {"l_ab": {}, "l_aa": {}, "l_zz": {}}}})";

// Both values are pasted in as raw JSON, so a caller can also pass null.
std::string WithLivesRecord(const std::string& cap, const std::string& minutes) {
    return R"({"version01": {"levelData": {"l_aa": {}}, "energyData": {"MaxEnergies": )" + cap +
           R"(, "RegenrationTimeNeededPerEnergyInMinutes": )" + minutes + "}}}";
}

EnergyManager& Energy() {
    return EnergyManager::Instance();
}

/// Every report so far. Those made before the back end was up reached only the log.
std::vector<std::string> Reports(const BareGame& game) {
    constexpr std::string_view kEarly = "Firebase not yet initialized, Can't record this exception: ";
    std::vector<std::string> reports = game.backend.reports;
    // The prefix is cut off, so an early report compares equal to one the back end received.
    for (const auto& [type, message] : game.log.entries) {
        if (type == platform::LogType::Error && message.starts_with(kEarly))
            reports.push_back(message.substr(kEarly.size()));
    }
    return reports;
}

// At 50 frames a second a frame lasts 0.02 seconds. A step of at most 0.06 means the bar needs at
// least 17 frames, while the clock check allows it less than a second.
TEST(Splash, FillsItsBarAndGivesWayToTheMenuWithoutWaitingForTheBackEnd) {
    BareGame game;
    game.framesPerSecond = 50;
    // Answers of the back end are held back for the whole test, so a splash that waited for one
    // would run into the time limit.
    game.backend.latency.held = true;
    float value = 0;
    for (game.Begin(); game.Scene() == "Splash"; game.Frames()) {
        const float next = game.Require("LoadingBar").Require<engine::Slider>().Value();
        ASSERT_GE(next, value);
        ASSERT_LE(next - value, 0.0601f);
        ASSERT_LT(game.App().time.RealTime(), 1);
        // Keeps the last value seen in the splash, which has to be 1 when the menu takes over.
        value = next;
    }
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(game.Sees("Splash"));
    EXPECT_THAT(game.Wait(1).backend.events, ElementsAre("game_opened scene_name=_mainmenu"));
}

// Clockwise is negative: 30 degrees a second make -90 after three seconds, with one degree of room
// for the length of a frame.
TEST(Splash, TheStarTurnsClockwise) {
    support::Rig rig([](engine::Object& root) { root.AddChild("Star").Add<RotateObject>(); });
    EXPECT_NEAR(rig.Wait(3).Require("Star").rotation, -90, 1);
}

// The splash creates objects that outlive its scene. A second pass has to find them and add none,
// so the count of lasting objects, the music manager and the single voice stay the same.
TEST(Splash, LoadingItAgainDoublesNothing) {
    BareGame game;
    game.Launch().Wait(1);
    const std::size_t lasting = game.App().stage.PersistentRoot().Children().size();
    const MusicManager* music = MusicManager::Instance().Get();
    // Index 0 is the splash, the first scene in the list BareGame passes to Start.
    game.App().scenes.Load(0);
    game.Reach("Splash").Reach("_MainMenu").Wait(1);

    EXPECT_EQ(game.App().stage.PersistentRoot().Children().size(), lasting);
    EXPECT_EQ(MusicManager::Instance().Get(), music);
    EXPECT_EQ(game.audio.voices.size(), 1);
    EXPECT_EQ(game.Tap("Go").Wait(1).Scene(), "l_aa");
    // Clears the events of the two passes, so a second listener for quitting would show up as a
    // second game_closed.
    game.backend.events.clear();
    game.Quit();
    EXPECT_THAT(game.backend.events, ElementsAre("game_closed scene_name=l_aa"));
}

// The log has to be empty as well, since a report made before the back end is up ends there and
// not in the back end's list.
TEST(BackEnd, AnOrdinaryStartReportsNothing) {
    BareGame game;
    game.Launch().Wait(1);
    EXPECT_THAT(game.backend.reports, IsEmpty());
    EXPECT_THAT(game.log.entries, IsEmpty());
    EXPECT_TRUE(game.backend.uncaughtAreFatal);
    EXPECT_TRUE(FirebaseManager::Instance().IsRemoteConfigDataFetched());
    EXPECT_TRUE(AdMobManager::Instance().IsAdMobInitialized());
    EXPECT_EQ(game.games.activations, 1);
}

// The lists hold different numbers, 41 to 43, so a value that ended up in the wrong store would be
// noticed. The remaining values are the built-in ones from BareGame's constructor.
TEST(BackEnd, EachFetchedValueReachesItsStore) {
    BareGame game;
    game.backend.values["game_data_key"] = kTwoLevels;
    game.backend.values["bounceIntroData"] = R"({"levels": [41]})";
    game.backend.values["android_mobile_notification_request_permission_levels_key"] = R"({"levelNumber": [42]})";
    game.backend.values["google_paly_games_auth_levels_key"] = R"({"google_play_games_auth_levels": [43]})";
    game.Launch();
    EXPECT_EQ(LevelMapManager::Instance().GetTotalLevelCount(), 2);
    EXPECT_EQ(LevelMapManager::Instance().GetLevelId(1), "l_ab");
    EXPECT_TRUE(RemoteConfigManager::Instance().ShouldShowBounceCountInro(41));
    EXPECT_TRUE(NotificationConfigLevelDataManagerPrefs::Instance().GetLevelData().Lists(42));
    EXPECT_TRUE(LevelsConfigOfGooglePlayGamesAuthPrefs::Instance().GetGooglePlayGamesConfigLevelsData().Lists(43));
    EXPECT_EQ(game.preferences.GetString("adsConfigData", ""), game.backend.values["ads_config_data"]);
}

// Either kind of failure gives exactly one report. Ads and the games sign-in still start, and the
// two levels come from the text stored before the launch.
TEST(BackEnd, AFailedFetchIsReportedAndTheGameRunsOnWhatIsStored) {
    const std::vector<std::pair<platform::FetchResult, std::string>> cases{
        {{.completed = false}, "Retrieval hasn't finished. Fetch failed..."},
        {{.status = platform::FetchStatus::Failure},
         "FetchComplete was unsuccessful\nLastFetchStatus: Failure, Using previously fetched data or the Default "
         "data."},
    };
    for (const auto& [result, report] : cases) {
        BareGame game;
        game.preferences.SetString("gameDataInfo", kTwoLevels);
        game.backend.fetchResult = result;
        game.Launch();
        EXPECT_THAT(game.backend.reports, ElementsAre(report));
        EXPECT_FALSE(FirebaseManager::Instance().IsRemoteConfigDataFetched());
        EXPECT_EQ(LevelMapManager::Instance().GetTotalLevelCount(), 2);
        EXPECT_TRUE(AdMobManager::Instance().IsAdMobInitialized());
        EXPECT_EQ(game.games.activations, 1);
    }
}

// Without its dependencies the back end is not initialized, nothing is fetched and ads stay off,
// but the way from the menu into a level still works.
TEST(BackEnd, AFailedDependencyCheckStartsNothing) {
    BareGame game;
    game.backend.dependencies = platform::DependencyStatus::Unavailable;
    game.Launch().Wait(1);
    EXPECT_FALSE(FirebaseManager::Instance().IsFirebaseInitialized());
    EXPECT_FALSE(AdMobManager::Instance().IsAdMobInitialized());
    EXPECT_EQ(game.backend.fetches, 0);
    EXPECT_EQ(game.Tap("Go").Wait(1).Scene(), "l_aa");
}

TEST(Host, SetsUpTheLivesFromTheStoredRecordOrFallsBack) {
    struct Case {
        bool debug;
        std::string cap, minutes;
        int lives;
        std::string period, unlimited;
        bool reported;
    };
    // The record 7 and 5 is used as it stands. A debug build sets 24 lives and one minute whatever
    // the record says. A null, zero or negative value rejects the record as a whole: with a good
    // cap of 7 and minutes of null the cap is 24, not 7, and the fallback times apply.
    for (const Case& each : std::vector<Case>{
             {false, "7", "5", 7, "05:00", "02:00", false},
             {true, "7", "5", 24, "01:00", "02:00", false},
             {false, "null", "5", 24, "60:00", "15:00", true},
             {false, "7", "null", 24, "60:00", "15:00", true},
             {false, "0", "5", 24, "60:00", "15:00", true},
             {false, "7", "0", 24, "60:00", "15:00", true},
             {false, "7", "-5", 24, "60:00", "15:00", true},
         }) {
        SCOPED_TRACE(each.cap + " lives, " + each.minutes + " minutes");
        BareGame game;
        game.device.info.isDebugBuild = each.debug;
        game.preferences.SetString("gameDataInfo", WithLivesRecord(each.cap, each.minutes));
        // Begin is enough, since the lives are already set up in the splash's first frame.
        game.Begin();
        EXPECT_EQ(Energy().CurrentEnergies(), each.lives);
        if (each.reported) {
            EXPECT_THAT(Reports(game), ElementsAre(HasSubstr("The remote energy data needs a cap")));
        } else {
            EXPECT_THAT(Reports(game), IsEmpty());
        }
        // Full lives show no countdown, so one has to be spent first. It must happen before the
        // unlimited time starts, because a life used during that time is free and the countdown
        // would still read "Full".
        Energy().UseEnergy();
        Energy().StartUnlimitedEnergy();
        EXPECT_EQ(Energy().GetCurrentEnergyRegenerationTime(), each.period);
        EXPECT_EQ(Energy().GetUnlimitedEnergyDuration(), each.unlimited);
    }
}

// The lives are set up before the fetched record arrives, so the first run keeps 24. The record is
// stored, and the next start reads it and brings the 24 stored lives down to the new cap of 7.
TEST(Host, AFetchedCapCountsFromTheNextStart) {
    BareGame game;
    game.backend.values["game_data_key"] = WithLivesRecord("7", "5");
    game.Launch();
    EXPECT_EQ(Energy().CurrentEnergies(), 24);
    game.Quit();
    game.Launch();
    EXPECT_EQ(Energy().CurrentEnergies(), 7);
}

TEST(Host, LivesComeBackWhileGameTimeIsFrozen) {
    BareGame game;
    game.preferences.SetInt("CurrentEnergies", 3);
    // The open pause panel freezes game time, so lives that come back here must be counted by the
    // device clock. One hour brings exactly one.
    game.Launch().pausePanel->SetActive(true);
    for (int lives = 4; lives <= 6; ++lives) {
        game.clock.now += std::chrono::hours{1};
        game.Wait(1);
        EXPECT_EQ(Energy().CurrentEnergies(), lives);
    }
}

TEST(Host, PausingAndQuittingSaveTheLivesAndNameTheScene) {
    BareGame game;
    game.preferences.SetInt("CurrentEnergies", 3);
    game.Launch();
    BareGame::Transitions().LoadScene("Level Select");
    // Drops the events of the start and the scene change, leaving those of the pause and the quit.
    game.backend.events.clear();
    const auto regainALife = [&game] {
        game.clock.now += std::chrono::hours{1};
        game.Wait(1);
    };

    regainALife();
    game.App().SetSuspended(true);
    // Looks at the flushed values, because a game killed in the background keeps nothing else.
    EXPECT_EQ(std::get<int>(game.preferences.flushed.at("CurrentEnergies")), 4);
    game.App().SetSuspended(false);
    regainALife();
    game.Quit();
    EXPECT_EQ(game.preferences.GetInt("CurrentEnergies", 0), 5);
    EXPECT_THAT(game.backend.events,
                ElementsAre("game_paused scene_name=level_select", "game_closed scene_name=level_select"));
}

constexpr auto kSaveWarning = "Your progress could not be saved. It may be lost when you quit.";

// Maps an object's own rectangle to screen coordinates, so rectangles from different canvases can
// be intersected.
engine::Rect OnScreen(const support::Player& player, std::string_view path) {
    const engine::Object& object = player.Require(path);
    return object.ToScreen()(object.LocalRect());
}

// The second SetSaves adds kSignIn to its first argument, yet one warning appears and it speaks of
// progress alone. Repeating the same failure later stays silent. Only SetSaves(0, 0) in between
// makes the next failure a new one, and the warning then shows in a level too.
TEST(Host, WarnsOnceEachTimeTheSavesBeginToFailAndLetsTouchesThrough) {
    support::Player player;
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.App().SetSaves(engine::kProgress | engine::kSignIn, engine::kProgress);  // two stores, on the same disk
    player.Frames(2);
    EXPECT_EQ(player.Toast(), kSaveWarning);
    const engine::Rect covered = OnScreen(player, "Toast/Box").Intersection(OnScreen(player, "Dock/Settings"));
    // Makes sure the centre of the overlap lies well inside both, otherwise the tap would not show
    // that touches pass through.
    ASSERT_GT(covered.Size().y, 10) << "the warning must lie over a button for this test";
    player.TapAt(covered.Center()).Frames(2);
    EXPECT_TRUE(player.Sees("SettingsPanel")) << "a tap on the warning reaches the button below it";
    player.Back().Wait(5);
    EXPECT_FALSE(player.Sees("Toast"));
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.Wait(1);
    EXPECT_FALSE(player.Sees("Toast")) << "the same disk problem is told once";

    player.App().SetSaves(0, 0);
    player.EnterLevel(3);
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.Frames(2);
    EXPECT_EQ(player.Toast(), kSaveWarning) << "saves that fail again after one came right are a new problem";
}

TEST(Host, KeepsTheWarningUntilTheGameIsInViewAndTheSavesStillFail) {
    support::Player player;
    player.App().SetSuspended(true);
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.Frames(2);
    EXPECT_FALSE(player.Sees("Toast")) << "it would play out unseen";
    // Five seconds out of view must not use up the warning's time, so it still has to be there 3.5
    // seconds after the first look.
    player.Wait(5);
    player.App().SetSuspended(false);
    player.Frames(2);
    EXPECT_EQ(player.Toast(), kSaveWarning);
    player.Wait(3.5);
    EXPECT_EQ(player.Toast(), kSaveWarning) << "for the whole of its time in view";
    player.Wait(1);

    // Ends the first problem, so the failure reported while the game is suspended counts as new.
    // It is over again before the return, and nothing is left to tell.
    player.App().SetSaves(0, 0);
    player.App().SetSuspended(true);
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.Wait(1);
    player.App().SetSaves(0, 0);
    player.App().SetSuspended(false);
    player.Frames(2);
    EXPECT_FALSE(player.Sees("Toast")) << "saves that came right while the player was away lost nothing";
}

TEST(Host, AWarningCutShortByAMinimisePlaysAgainOnReturnAndSaysWhatIsNotSaved) {
    constexpr auto kWarning = "Your answer to notifications could not be saved. It may be lost when you quit.";
    support::Player player;
    player.App().SetSaves(engine::kNotificationAnswer, engine::kNotificationAnswer);
    player.Frames(2);
    EXPECT_EQ(player.Toast(), kWarning);
    // Well short of the warning's full time, so the minimise interrupts it and it does not count
    // as told.
    player.Wait(0.8);
    player.App().SetSuspended(true);
    player.Wait(5);
    player.App().SetSuspended(false);
    player.Frames(2);
    EXPECT_EQ(player.Toast(), kWarning) << "cut short, it plays again once the game is back";
    // Long enough for the second showing to finish. The two seconds after that show that it does
    // not start a third time.
    player.Wait(4.5);
    EXPECT_FALSE(player.Sees("Toast"));
    player.Wait(2);
    EXPECT_FALSE(player.Sees("Toast")) << "seen whole, it is told";
    // One kind of save was already told. Adding another makes it news, and the text now names both
    // and changes to the plural.
    player.App().SetSaves(engine::kProgress | engine::kNotificationAnswer,
                          engine::kProgress | engine::kNotificationAnswer);
    player.Frames(2);
    EXPECT_EQ(player.Toast(),
              "Your progress and answer to notifications could not be saved. They may be lost when you quit.")
        << "more that fails is news";
}

TEST(Host, WarningReadsOverTheNotificationsPrompt) {
    // The pixels of the toast's letters at the canvas's own size, where a pixel is a unit.
    constexpr int kWidth = static_cast<int>(engine::kScreenSize.x);
    support::Player player;
    // A store of its own with no answer in it, so the request leads to the prompt. It is declared
    // here because the object that asks is a temporary, gone before the prompt is awaited.
    support::FakePreferences answers;
    desktop::LocalPermission(answers, player.log).Request([](platform::PermissionStatus) {});
    player.Await("Notifications");
    player.App().SetSaves(engine::kProgress, engine::kProgress);
    player.Wait(0.5);
    ASSERT_TRUE(player.Sees("Notifications")) << "the prompt is still up";

    const engine::Rect letters = OnScreen(player, "Toast/Message");
    desktop::Offscreen& picture = player.Draw(kWidth);
    std::uint32_t brightest = 0;
    for (int y = static_cast<int>(letters.min.y); y < static_cast<int>(letters.max.y); ++y) {
        for (int x = static_cast<int>(letters.min.x); x < static_cast<int>(letters.max.x); ++x) {
            // Picture rows count from the top and the canvas counts from the bottom, so y = 0 is
            // the last row.
            const std::uint32_t pixel = picture.PixelAt(x, static_cast<int>(engine::kScreenSize.y) - 1 - y);
            // The smallest of the three channels tells how white a pixel is: pure yellow would
            // count as 0. The largest such value over the letters is kept, so one fully white
            // pixel is enough.
            brightest = std::max(brightest, std::min({pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF}));
        }
    }
    // Under the prompt's shade white comes out at 97.
    EXPECT_GE(brightest, 240U) << "the warning is drawn in front of the prompt";
}

}  // namespace
}  // namespace game
