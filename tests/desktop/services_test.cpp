#include <gmock/gmock.h>
#include <array>

#include "desktop/files.h"
#include "desktop/local_backend.h"
#include "desktop/local_games.h"
#include "desktop/local_permission.h"
#include "desktop/placeholder_ads.h"
#include "desktop/preferences_file.h"
#include "support/rig.h"
#include "temp_folder.h"

namespace desktop {
namespace {

using platform::FetchStatus;
using platform::PermissionStatus;
using platform::SignInStatus;
using testing::ElementsAre;
using testing::IsEmpty;

struct Service : testing::Test {
    /// Runs a call that answers in a later frame, and gives the answer. `meanwhile` runs between the call and the
    /// frame.
    template <class Answer>
    Answer Await(const std::function<void(std::function<void(Answer)>)>& call,
                 const std::function<void()>& meanwhile = {}) {
        std::optional<Answer> answer;
        call([&answer](Answer given) { answer = given; });
        EXPECT_FALSE(answer) << "answered at once";
        if (meanwhile) meanwhile();
        rig.Frames();
        return answer.value();
    }

    TempFolder folder;
    support::Rig rig{[](engine::Object& /*scene*/) {}};
};

TEST_F(Service, TheGameHearsOfTheFirstOfARunOfFailedSavesOfAStoreAndOfTheNextAfterASuccess) {
    PreferencesFile preferences(folder / "preferences.json", rig.log);
    PreferencesFile profile(folder / "profile.json", rig.log);
    const std::array stores{&preferences, &profile};
    RaiseSaveFailures(rig.App(), stores);
    int told = 0;
    const engine::Subscription listening = rig.App().saveFailed.Subscribe([&told] { ++told; });
    const auto save = [](PreferencesFile& store, int coins, bool diskIsFull) {
        store.SetInt("coins", coins);
        store.Flush();
        std::optional<FullDisk> disk;
        if (diskIsFull) disk.emplace(0);
        return store.WaitUntilSaved();
    };
    EXPECT_FALSE(save(preferences, 1, true));
    EXPECT_FALSE(save(preferences, 2, true));
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(save(profile, 1, true));
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(save(preferences, 3, false));
    EXPECT_FALSE(save(preferences, 4, true));
    EXPECT_EQ(told, 3);

    // A wait, as at the quit, tries the failed save again, though nothing was flushed since.
    EXPECT_TRUE(profile.WaitUntilSaved());
    EXPECT_EQ(PreferencesFile(folder / "profile.json", rig.log).GetInt("coins", 0), 1);
    EXPECT_EQ(told, 3);
}

struct Backend : Service {
    LocalBackend Make(std::optional<std::filesystem::path> config = {}) {
        return {{folder.path, std::move(config), {{"key", "built in"}}}, rig.network, rig.clock, rig.log};
    }

    FetchStatus FetchAndActivate(LocalBackend& backend) {
        const auto result = Await<platform::FetchResult>([&](auto done) { backend.Fetch(done); });
        backend.Activate([] {});
        rig.Frames();
        return result.status;
    }
};

TEST_F(Backend, ServesTheBuiltInValuesOnlyOnlineAndOnceActivated) {
    LocalBackend backend = Make();
    rig.network.Disconnect();
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Failure);
    rig.network.Connect();
    Await<platform::FetchResult>([&](auto done) { backend.Fetch(done); });
    EXPECT_EQ(backend.GetValue("key"), "");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Success);
    EXPECT_EQ(backend.GetValue("key"), "built in");
}

TEST_F(Backend, ReadsItsFileAnewAtEachFetchAndSurvivesABadOne) {
    LocalBackend backend = Make(folder / "config.json");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Failure);

    folder.Write("config.json", R"({"document": {"z": 1, "a": [null]}, "text": "{broken", "none": null})");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Success);
    EXPECT_EQ(backend.GetValue("text"), "{broken");
    EXPECT_EQ(backend.GetValue("none"), "");
    EXPECT_EQ(backend.GetValue("key"), "");

    const std::string deep = R"({"a":)" + std::string(500000, '[') + std::string(500000, ']') + R"(,"b":1})";
    for (const std::string& bad : {std::string("{"), std::string("[]"), deep}) {
        folder.Write("config.json", bad);
        EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Failure);
    }
    EXPECT_EQ(backend.GetValue("document"), R"({"z":1,"a":[null]})");
}

TEST_F(Backend, JournalsHoldOneWholeObjectALine) {
    LocalBackend backend = Make();
    backend.LogEvent("opened", {});
    {
        const FullDisk disk(std::filesystem::file_size(folder / "analytics.jsonl") + 9);
        backend.LogEvent("lost", {});
        backend.LogEvent("lost", {});
    }
    backend.LogEvent("won", {{"level", "1"}});
    EXPECT_EQ(ReadFile(folder / "analytics.jsonl"), R"({"time":"2026-03-01T00:00:00Z","event":"opened","params":{}}
{"time":"2026-03-01T00:00:00Z","event":"won","params":{"level":"1"}}
)");
    EXPECT_EQ(rig.log.Count("cannot write"), 1);

    backend.RecordUncaughtException("early");
    backend.ReportUncaughtExceptionsAsFatal();
    backend.RecordException("two\nlines");
    backend.RecordUncaughtException("late");
    EXPECT_EQ(ReadFile(folder / "crashes.jsonl"), R"({"time":"2026-03-01T00:00:00Z","fatal":false,"message":"early"}
{"time":"2026-03-01T00:00:00Z","fatal":false,"message":"two\nlines"}
{"time":"2026-03-01T00:00:00Z","fatal":true,"message":"late"}
)");
}

TEST_F(Backend, JournalsStayBounded) {
    LocalBackend backend = Make();
    const std::string vast(LocalBackend::kLargestJournal, 'x');
    for (int i = 0; i < 200; ++i) backend.RecordException(vast);
    backend.RecordException("newest");
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) total += entry.file_size();
    EXPECT_LE(total, 2 * LocalBackend::kLargestJournal);
    EXPECT_TRUE(ReadFile(folder / "crashes.jsonl").ends_with("\"newest\"}\n"));
}

struct Ads : Service {
    std::unique_ptr<platform::RewardedAd> Load() {
        std::unique_ptr<platform::RewardedAd> loaded;
        ads.LoadRewardedAd("unit", [&](auto ad, const std::string& /*error*/) { loaded = std::move(ad); });
        rig.Frames();
        return loaded;
    }

    void Show(platform::RewardedAd& ad) {
        ad.Show({[this](bool granted) { events.emplace_back(granted && !rig.App().IsPaused() ? "reward" : "?"); },
                 [this] { events.emplace_back("closed"); },
                 [this](const std::string& /*error*/) { events.emplace_back("failed"); }});
        rig.Frames();
    }

    PlaceholderAds ads{rig.network};
    std::vector<std::string> events;
};

TEST_F(Ads, WatchedToItsEndAnAdRewardsOnceAndIsSpent) {
    const auto ad = Load();
    Show(*ad);
    EXPECT_EQ(rig.TextOf("Ad/Countdown"), "3");
    rig.Wait(2.9);
    EXPECT_EQ(rig.TextOf("Ad/Countdown"), "1");
    EXPECT_THAT(events, IsEmpty());
    rig.Wait(4);
    EXPECT_FALSE(ad->CanShow());
    Show(*ad);
    EXPECT_THAT(events, ElementsAre("reward", "closed", "failed"));
    EXPECT_FALSE(rig.Sees("Ad"));
}

TEST_F(Ads, ClosedEarlyOrOfflineThereIsNoReward) {
    Show(*Load());
    rig.Wait(2.5).Tap("Ad/Close").Wait(1);
    Show(*Load());
    rig.Back().Wait(4);
    EXPECT_THAT(events, ElementsAre("closed", "closed"));
    rig.network.Disconnect();
    EXPECT_FALSE(Load());
}

struct Permission : Service {
    /// Each request is made as after a restart.
    PermissionStatus Request(const std::function<void()>& answer) {
        PreferencesFile store(folder / "permissions.json", rig.log);
        LocalPermission permission(store, rig.log);
        std::optional<PermissionStatus> status;
        permission.Request([&](PermissionStatus given) { status = given; });
        rig.Frames();
        if (answer) answer();
        EXPECT_EQ(permission.AreNotificationsEnabled(), status == PermissionStatus::Allowed);
        return status.value();
    }
};

TEST_F(Permission, TwoRefusalsEndTheAskingButBackIsNone) {
    const auto refuse = [this] { rig.Tap("Notifications/Deny"); };
    EXPECT_EQ(Request(refuse), PermissionStatus::Denied);
    EXPECT_EQ(Request([this] { rig.Back(); }), PermissionStatus::NotAsked);
    EXPECT_EQ(Request(refuse), PermissionStatus::Denied);
    EXPECT_EQ(Request({}), PermissionStatus::NotAsked);
}

TEST_F(Permission, ConsentIsRemembered) {
    EXPECT_EQ(Request([this] { rig.Tap("Notifications/Allow"); }), PermissionStatus::Allowed);
    EXPECT_EQ(Request({}), PermissionStatus::Allowed);
}

struct Games : Service {
    Games() { Restart(); }

    void Restart() {
        profile.emplace(folder / "profile.json", rig.log);
        games.emplace(support::AssetsFolder() / "services/games_service.json", *profile, rig.network, rig.log);
        games->Activate();
    }

    support::Rig& SignIn() {
        games->SignIn([this](SignInStatus status) { statuses.push_back(status); });
        return rig.Frames();
    }

    /// Agrees in the dialog, and waits until the profile is saved, as the answer does.
    support::Rig& Accept() {
        rig.Tap("SignIn/Accept");
        profile->WaitUntilSaved();
        return rig.Frames();
    }

    bool Unlock(const char* id, double percent = 100) {
        return Await<bool>([&](auto done) { games->ReportProgress(id, percent, done); }, Saved());
    }

    bool Score(std::int64_t score) {
        return Await<bool>([&](auto done) { games->ReportScore(score, kBoard, done); }, Saved());
    }

    std::function<void()> Saved() {
        return [this] { profile->WaitUntilSaved(); };
    }

    static constexpr const char* kBoard = "ml_board_0bounces1";
    std::optional<PreferencesFile> profile;
    std::optional<LocalGames> games;
    std::vector<SignInStatus> statuses;
};

TEST_F(Games, TheDialogComesUntilThePlayerAgreesAndNeverAfter) {
    using enum SignInStatus;
    SignIn().Tap("SignIn/Cancel");
    SignIn().Back();
    Restart();
    EXPECT_FALSE(games->IsSignedIn());
    SignIn();
    SignIn();
    Accept();
    EXPECT_FALSE(rig.Sees("SignIn")) << "two requests share one dialog";
    Restart();
    EXPECT_TRUE(games->IsSignedIn());
    SignIn();
    EXPECT_THAT(statuses, ElementsAre(Canceled, Canceled, Success, Success, Success));
}

TEST_F(Games, CallsFailSignedOutOfflineAndOnAFullDisk) {
    EXPECT_FALSE(Unlock("ml_level_000000005"));
    SignIn();
    Accept();
    EXPECT_FALSE(Unlock("no such achievement"));
    bool saved = true;
    {
        const FullDisk disk(0);
        saved = Unlock("ml_level_000000005");
    }
    EXPECT_FALSE(saved);

    rig.network.Disconnect();
    EXPECT_FALSE(Unlock("ml_level_000000005"));
    EXPECT_FALSE(Score(1));
    SignIn();
    EXPECT_EQ(statuses.back(), SignInStatus::InternalError);
    Restart();
    EXPECT_FALSE(games->IsSignedIn());
}

TEST_F(Games, TheListShowsWhatWasUnlockedAndScrollsToItsEnd) {
    SignIn();
    Accept();
    EXPECT_TRUE(Unlock("ml_level_000000005") && Unlock("ml_level_000000005", 10) && Unlock("ml_stars_000000020", 50));
    Restart();
    games->ShowAchievements();
    rig.Frames();
    EXPECT_EQ(rig.TextOf("Count"), "1 of 25 unlocked");
    EXPECT_EQ(rig.TextOf("ml_level_000000005/State"), "Unlocked");
    EXPECT_EQ(rig.TextOf("ml_stars_000000020/State"), "Locked");

    EXPECT_FALSE(rig.CanTap("ml_wardrobe_000all"));
    for (int i = 0; i < 3; ++i) rig.Drag({360, 300}, {360, 1200});
    EXPECT_TRUE(rig.CanTap("ml_wardrobe_000all"));
    EXPECT_FALSE(rig.Back().App().IsPaused());
}

TEST_F(Games, ABoardKeepsTheBestScore) {
    SignIn();
    Accept();
    games->ShowLeaderboard(kBoard);
    EXPECT_EQ(rig.Frames().TextOf("Score"), "No score yet");
    rig.Tap("Leaderboard/Close");
    EXPECT_TRUE(Score(7) && Score(5'000'000'000) && Score(9));
    Restart();
    games->ShowLeaderboard(kBoard);
    EXPECT_EQ(rig.Frames().TextOf("Title"), "Bounces");
    EXPECT_EQ(rig.TextOf("Score"), "5000000000");
}

}  // namespace
}  // namespace desktop
