/*
 * Tries the desktop's local services, which are a backend with journals, placeholder ads, the
 * notification permission and the games service, against a temporary folder and a simulated
 * network and clock. One fixture is the base of the others and lends them a rig, whose frames
 * deliver answers, and a disk writer that works while the test goes on. A test therefore makes a
 * call, waits for the writer where a file matters, runs frames, and only then looks at answers,
 * files or the log. Disk faults are set before the call they should hit and healed afterwards.
 * Restarts are played by building a service anew over the same folder.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "desktop/files.h"
#include "desktop/json.h"
#include "desktop/local_backend.h"
#include "desktop/local_games.h"
#include "desktop/local_permission.h"
#include "desktop/placeholder_ads.h"
#include "desktop/preferences_file.h"
#include "support/rig.h"
#include "temp_folder.h"
#include "test_disk.h"

namespace desktop {
namespace {

using platform::FetchStatus;
using platform::PermissionStatus;
using platform::SignInStatus;
using testing::ElementsAre;
using testing::IsEmpty;

// The order of the members matters, since they are destroyed in reverse: the writer goes first,
// while the disk and the folder that it writes to still exist.
struct Service : testing::Test {
    /// Runs a call that answers in a later frame, and gives the answer. `meanwhile` runs between the call and the
    /// frame.
    template <class Answer>
    Answer Await(const std::function<void(std::function<void(Answer)>)>& call,
                 const std::function<void()>& meanwhile = {}) {
        // The callback writes to this local by reference, so the answer has to come before Await
        // returns.
        std::optional<Answer> answer;
        call([&answer](Answer given) { answer = given; });
        EXPECT_FALSE(answer) << "answered at once";
        // Runs before the frames, so whatever the answer depends on, such as a finished save, can
        // be completed here.
        if (meanwhile) meanwhile();
        rig.Frames();
        // Throws when no answer came, which fails the test instead of handing on a made-up answer.
        return answer.value();
    }

    // The body runs before the members are destroyed, so a write that a test left stalled is let
    // go before the writer is taken down.
    ~Service() override { disk.Heal(); }

    TempFolder folder;
    support::Rig rig{[](engine::Object& /*scene*/) {}};
    TestDisk disk;
    DiskWriter writer{disk};
};

struct Backend : Service {
    // Without a path the backend has only the built-in "key" to serve. With one it serves that
    // file, and the tests expect "key" to be empty then.
    LocalBackend Make(std::optional<std::filesystem::path> config = {}) {
        return {{folder.path, std::move(config), {{"key", "built in"}}}, writer, rig.network, rig.clock, rig.log};
    }

    // The journals are written behind the caller's back, so a test must pass through here before
    // it reads one.
    static void Written(LocalBackend& backend) { EXPECT_TRUE(backend.WaitForJournals(Soon())); }

    // Activates whatever the fetch answered, so that a test can see that a failed fetch leaves the
    // earlier values in force.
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
    // Fetched but not activated: the value must still be empty on the next line, though the fetch
    // was answered.
    Await<platform::FetchResult>([&](auto done) { backend.Fetch(done); });
    EXPECT_EQ(backend.GetValue("key"), "");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Success);
    EXPECT_EQ(backend.GetValue("key"), "built in");
}

TEST_F(Backend, ReadsItsFileAnewAtEachFetchAndSurvivesABadOne) {
    // The file doesn't exist yet, and the fetch has to fail rather than fall back on the built-in
    // values.
    LocalBackend backend = Make(folder / "config.json");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Failure);

    folder.Write("config.json", R"({"document": {"z": 1, "a": [null]}, "text": "{broken", "none": null})");
    EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Success);
    // A string is handed out as it stands, even when its text looks like the start of broken JSON,
    // while a null reads as empty.
    EXPECT_EQ(backend.GetValue("text"), "{broken");
    EXPECT_EQ(backend.GetValue("none"), "");
    EXPECT_EQ(backend.GetValue("key"), "");

    // Well-formed but nested half a million deep, which a parser that calls itself for each level
    // would answer by running out of stack. The other two bad files are an unfinished object and a
    // whole value that isn't an object.
    const std::string deep = R"({"a":)" + std::string(500000, '[') + std::string(500000, ']') + R"(,"b":1})";
    for (const std::string& bad : {std::string("{"), std::string("[]"), deep}) {
        folder.Write("config.json", bad);
        EXPECT_EQ(FetchAndActivate(backend), FetchStatus::Failure);
    }
    // Three failed fetches, each followed by an activation, have not displaced this value. An
    // object comes back as compact text with its keys in the order of the file, "z" before "a".
    EXPECT_EQ(backend.GetValue("document"), R"({"z":1,"a":[null]})");
}

TEST_F(Backend, JournalsHoldOneWholeObjectALine) {
    LocalBackend backend = Make();
    backend.LogEvent("opened", {});
    Written(backend);
    {
        // The limit lies nine bytes past the journal's present end, so a further line could be
        // written only in part. The expected text below has no such part in it.
        const FullDisk full(std::filesystem::file_size(folder / "analytics.jsonl") + 9);
        backend.LogEvent("lost", {});
        backend.LogEvent("lost", {});
        Written(backend);
    }
    // The first line that can be written again is preceded by one that tells how many were lost,
    // here two, and the log has a single complaint for both.
    backend.LogEvent("won", {{"level", "1"}});
    Written(backend);
    EXPECT_EQ(ReadFile(folder / "analytics.jsonl"), R"({"time":"2026-03-01T00:00:00Z","event":"opened","params":{}}
{"time":"2026-03-01T00:00:00Z","lost":2}
{"time":"2026-03-01T00:00:00Z","event":"won","params":{"level":"1"}}
)");
    EXPECT_EQ(rig.log.Count("cannot write"), 1);

    // An uncaught exception counts as fatal only from the call on the next line onwards, so
    // "early" is not and "late" is. A recorded one is never fatal here, and its line break is
    // escaped to keep the entry on one line.
    backend.RecordUncaughtException("early");
    backend.ReportUncaughtExceptionsAsFatal();
    backend.RecordException("two\nlines");
    backend.RecordUncaughtException("late");
    Written(backend);
    EXPECT_EQ(ReadFile(folder / "crashes.jsonl"), R"({"time":"2026-03-01T00:00:00Z","fatal":false,"message":"early"}
{"time":"2026-03-01T00:00:00Z","fatal":false,"message":"two\nlines"}
{"time":"2026-03-01T00:00:00Z","fatal":true,"message":"late"}
)");
}

TEST_F(Backend, JournalsStayBounded) {
    LocalBackend backend = Make();
    // The message alone is as long as a whole journal may be, so each entry presses against the
    // bound.
    const std::string vast(LocalBackend::kLargestJournal, 'x');
    // Waiting in each round keeps the entries from piling up in memory, so that it is the bound on
    // the files that is tried.
    for (int i = 0; i < 200; ++i) {
        backend.RecordException(vast);
        Written(backend);
    }
    backend.RecordException("newest");
    Written(backend);
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) total += entry.file_size();
    // Twice the bound, as the older lines are moved aside into a second file next to the journal.
    EXPECT_LE(total, 2 * LocalBackend::kLargestJournal);
    EXPECT_TRUE(ReadFile(folder / "crashes.jsonl").ends_with("\"newest\"}\n"));
}

/// The journal's lines, each of which must be a JSON object.
std::vector<Json> LinesOf(const std::filesystem::path& journal) {
    // Text after the last line break is not looked at: "{}\n{" gives one line. A line that doesn't
    // parse fails the test but still takes its place in the result, so the indexes go on matching
    // the file.
    const std::string text = ReadFile(journal);
    std::vector<Json> lines;
    for (std::size_t begin = 0, end = 0; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
        const std::optional<Json> line = ParseObject(text.substr(begin, end - begin));
        EXPECT_TRUE(line) << "line " << lines.size() << " is not whole: " << text.substr(begin, end - begin);
        lines.push_back(line.value_or(Json()));
    }
    return lines;
}

/// The fake clock's time, `seconds` after it starts, as the journals write it.
std::string At(int seconds) {
    // Good for times within the first hour: 99 seconds become 00:01:39.
    return fmt::format("2026-03-01T00:{:02}:{:02}Z", seconds / 60, seconds % 60);
}

TEST_F(Backend, AJournalThatTheDiskHoldsUpHoldsUpNoGameAndLosesOnlyWhatFindsNoRoomAndSaysSo) {
    using std::chrono::steady_clock;
    // Stalled rather than failed: the write neither ends nor reports an error until the disk is
    // healed.
    disk.Break(DiskStep::kOpen, "analytics.jsonl", TestDisk::Fault::kStall);
    constexpr int kEvents = 100;
    // A hundred events of this size come to 800,000 characters, more than the backlog holds, so
    // some of them must be turned away.
    const std::string ballast(8000, 'x');
    LocalBackend backend = Make();
    for (int i = 0; i < kEvents; ++i) {
        rig.clock.now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::seconds{i};
        backend.LogEvent("burst", {{"n", std::to_string(i)}, {"ballast", ballast}});
    }
    // Both journals wait for the one disk, and share the room.
    backend.RecordException(ballast);
    // The stall can't end by itself, so a short deadline is enough to see that the wait gives up.
    EXPECT_FALSE(backend.WaitForJournals(steady_clock::now() + std::chrono::milliseconds{50}));
    // Lines that found no room count as unwritten just like those that wait, which makes a hundred
    // events and one exception.
    EXPECT_EQ(backend.UnwrittenLines(), kEvents + 1);

    disk.Heal();
    Written(backend);
    EXPECT_EQ(backend.UnwrittenLines(), 0);
    const std::vector<Json> lines = LinesOf(folder / "analytics.jsonl");
    ASSERT_GE(lines.size(), 2);
    const std::size_t kept = lines.size() - 1;
    // Each kept line is longer than its ballast, so the ballast alone must stay below the bound.
    EXPECT_LT(kept * ballast.size(), LocalBackend::kLargestBacklog);
    for (std::size_t i = 0; i < kept; ++i) EXPECT_EQ(lines[i]["params"]["n"], std::to_string(i)) << "out of order";
    // If 60 events were kept, numbers 0 to 59, this line has the time of event 60, 00:01:00, and
    // tells of 40 lost.
    EXPECT_EQ(lines.back(), Json({{"time", At(static_cast<int>(kept))}, {"lost", kEvents - static_cast<int>(kept)}}))
        << "from the first lost";
    // The exception came after the events had used up the room, with the clock at the last event's
    // time, so its journal has only the line that tells of the loss.
    EXPECT_THAT(LinesOf(folder / "crashes.jsonl"), ElementsAre(Json({{"time", At(kEvents - 1)}, {"lost", 1}})));
}

TEST_F(Backend, TheQuitSaysWhetherTheJournalsLinesFailedOrTheDiskHeldThemUp) {
    using std::chrono::steady_clock;
    // Whether the analytics line fails, whether the crash line is held up, and what the quit says.
    const std::vector<std::tuple<bool, bool, std::string>> cases{
        {true, false, "quitting with 1 lines of the journals unwritten: their writes failed"},
        {false, true, "quitting with 1 lines of the journals unwritten: the disk did not take them within 3 s"},
        {true, true,
         "quitting with 2 lines of the journals unwritten: "
         "the writes of 1 failed, and the disk did not take the other 1 within 3 s"}};
    for (const auto& [fails, heldUp, told] : cases) {
        // The cases share the rig, so the entries of the case before are cleared lest they pass
        // for this one's.
        rig.log.entries.clear();
        if (fails) disk.Break(DiskStep::kOpen, "analytics.jsonl", TestDisk::Fault::kFail);
        if (heldUp) disk.Break(DiskStep::kOpen, "crashes.jsonl", TestDisk::Fault::kStall);
        LocalBackend backend = Make();
        backend.LogEvent("quit", {});
        backend.RecordException("quit");
        // The crash line is held up only once the analytics line has ended.
        if (heldUp) {
            ASSERT_TRUE(disk.AwaitStall());
        }
        // A failed write has ended, so the wait succeeds when lines merely failed. Only a stalled
        // one makes it run into its deadline.
        EXPECT_EQ(backend.WaitForJournals(heldUp ? steady_clock::now() + std::chrono::milliseconds{50} : Soon()),
                  !heldUp);
        // The three seconds serve only for the wording of the message; nothing waits that long
        // here.
        backend.TellUnwritten(std::chrono::seconds{3});
        ASSERT_FALSE(rig.log.entries.empty());
        EXPECT_EQ(rig.log.entries.back().message, told);
        // The stalled write has to finish before the next case breaks the disk, or it would meet
        // that case's faults.
        disk.Heal();
        writer.WaitFor(writer.Last(), Soon());
    }
}

TEST_F(Backend, LinesWhoseWritesFailAreCountedAndATornLastLineIsEndedFirst) {
    // A power cut tore the last line of the crash journal.
    folder.Write("crashes.jsonl", R"({"time":"2026-03-01T00:00:00Z","fatal":false,"mess)");
    // A full journal, whose older lines can't be moved aside.
    folder.Write("analytics.jsonl", R"({"x":")" + std::string(LocalBackend::kLargestJournal - 10, 'x') + "\"}\n");
    // The journal above is one byte short of its bound, 6 + (kLargestJournal - 10) + 3, so any
    // further line calls for the move. A folder that stands where the older lines should go makes
    // that move fail.
    std::filesystem::create_directories(folder / "analytics.jsonl.previous");
    LocalBackend backend = Make();
    disk.Break(DiskStep::kOpen, "analytics.jsonl", TestDisk::Fault::kFail);
    backend.LogEvent("failed to open", {});
    Written(backend);
    disk.Heal();
    backend.LogEvent("failed to move the older lines aside", {});
    Written(backend);
    // With the way clear, the full journal moves aside and a new one begins, which is why only two
    // lines are expected in it.
    std::filesystem::remove(folder / "analytics.jsonl.previous");
    backend.LogEvent("written", {});
    backend.RecordException("after the tear");
    Written(backend);

    const std::vector<Json> lines = LinesOf(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], Json({{"time", "2026-03-01T00:00:00Z"}, {"lost", 2}}));
    EXPECT_EQ(lines[1]["event"], "written");
    // The torn line is left as it was and closed with a line break, so the new entry starts on a
    // line of its own.
    EXPECT_TRUE(ReadFile(folder / "crashes.jsonl")
                    .ends_with("mess\n"
                               R"({"time":"2026-03-01T00:00:00Z","fatal":false,"message":"after the tear"})"
                               "\n"));
    EXPECT_EQ(rig.log.Count("cannot"), 1) << "one line for the run of failures";
}

TEST_F(Backend, LinesLostInARunOfFailuresAreToldOnceTheDiskTakesLinesAgainFromTheFirstAndAllOfThem) {
    // Atomic, since the writer's steps run beside the test and not within its calls.
    std::atomic<int> tries = 0;
    disk.onStep = [&](DiskStep step, const std::filesystem::path& path) {
        // Adds one for an attempt to open the analytics journal and nothing for any other step.
        tries += step == DiskStep::kOpen && path.filename() == "analytics.jsonl";
    };
    LocalBackend backend = Make();
    // By the end of such a frame the writes asked for so far have ended, well or badly, so the
    // backend can act on their outcome.
    const auto frame = [&] {
        writer.WaitFor(writer.Last(), Soon());
        backend.EndFrame();
    };
    const auto event = [&](int second) {
        rig.clock.now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::seconds{second};
        backend.LogEvent(fmt::format("at {}", second), {});
        frame();
    };
    disk.Break(DiskStep::kOpen, "analytics.jsonl", TestDisk::Fault::kFail);
    // Each event after the first takes the line that tells of those lost before it along, and both fail.
    for (const int second : {1, 2, 3}) event(second);
    // Three events, and not the lines that tell of losses, which are no events themselves.
    EXPECT_EQ(backend.UnwrittenLines(), 3);
    tries = 0;
    for (int idle = 0; idle < 3; ++idle) frame();
    EXPECT_EQ(tries, 0) << "nothing is tried again while the disk fails and nothing comes";

    disk.Heal();
    event(4);
    EXPECT_EQ(backend.UnwrittenLines(), 0);
    disk.Break(DiskStep::kOpen, "analytics.jsonl", TestDisk::Fault::kFail);
    // No event follows this one. Waiting for the journals after the disk is healed must by itself
    // bring out the line that tells of its loss.
    event(5);
    disk.Heal();
    Written(backend);
    EXPECT_THAT(LinesOf(folder / "analytics.jsonl"),
                ElementsAre(Json({{"time", At(1)}, {"lost", 3}}),
                            Json({{"time", At(4)}, {"event", "at 4"}, {"params", Json::object()}}),
                            Json({{"time", At(5)}, {"lost", 1}})));
    EXPECT_EQ(rig.log.Count("cannot"), 2) << "one line for each run of failures";
}

struct Ads : Service {
    std::unique_ptr<platform::RewardedAd> Load() {
        std::unique_ptr<platform::RewardedAd> loaded;
        // The ad is moved out of the callback, so it lives as long as the caller keeps it.
        // Offline, the result stays null.
        ads.LoadRewardedAd("unit", [&](auto ad, const std::string& /*error*/) { loaded = std::move(ad); });
        rig.Frames();
        return loaded;
    }

    void Show(platform::RewardedAd& ad) {
        // A reward that is not granted, or that comes while the game is still paused, is noted as
        // "?" and so breaks the expected list.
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
    // The countdown rounds up: with 0.1 s of the 3 s left it still shows 1, and nothing has been
    // granted.
    rig.Wait(2.9);
    EXPECT_EQ(rig.TextOf("Ad/Countdown"), "1");
    EXPECT_THAT(events, IsEmpty());
    // Goes well past the end, so that a second reward or closing would show up in the list.
    // Showing the spent ad again only adds "failed".
    rig.Wait(4);
    EXPECT_FALSE(ad->CanShow());
    Show(*ad);
    EXPECT_THAT(events, ElementsAre("reward", "closed", "failed"));
    EXPECT_FALSE(rig.Sees("Ad"));
}

TEST_F(Ads, ClosedEarlyOrOfflineThereIsNoReward) {
    // The loaded ad is a temporary and is destroyed at the end of this statement, while its panel
    // is still up. Closing that panel must report all the same.
    Show(*Load());
    // Closed half a second before the end; the further second passes the moment when the reward
    // would have come.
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
        // What the previous request saved must have reached the disk before a new store reads the
        // file.
        writer.WaitFor(writer.Last(), Soon());
        PreferencesFile store(folder / "permissions.json", writer, rig.log);
        LocalPermission permission(store, rig.log);
        std::optional<PermissionStatus> status;
        permission.Request([&](PermissionStatus given) { status = given; });
        rig.Frames();
        // Without an answer nobody touches a dialog, so the status has to come by itself, or
        // value() throws below.
        if (answer) answer();
        EXPECT_EQ(permission.AreNotificationsEnabled(), status == PermissionStatus::Allowed);
        store.EndFrame();
        return status.value();
    }
};

TEST_F(Permission, TwoRefusalsEndTheAskingButBackIsNone) {
    const auto refuse = [this] { rig.Tap("Notifications/Deny"); };
    EXPECT_EQ(Request(refuse), PermissionStatus::Denied);
    // Going back gives NotAsked and doesn't count as a refusal, so the dialog still comes for the
    // next request.
    EXPECT_EQ(Request([this] { rig.Back(); }), PermissionStatus::NotAsked);
    EXPECT_EQ(Request(refuse), PermissionStatus::Denied);
    // After two refusals the answer comes with no dialog to tap.
    EXPECT_EQ(Request({}), PermissionStatus::NotAsked);
}

TEST_F(Permission, ConsentIsRemembered) {
    EXPECT_EQ(Request([this] { rig.Tap("Notifications/Allow"); }), PermissionStatus::Allowed);
    EXPECT_EQ(Request({}), PermissionStatus::Allowed);
}

struct Games : Service {
    Games() { Restart(); }

    void Restart() {
        // The old profile goes and the writer finishes before the file is read again, so the new
        // profile starts from what was really saved.
        profile.reset();
        writer.WaitFor(writer.Last(), Soon());
        profile.emplace(folder / "profile.json", writer, rig.log);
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
        profile->WaitUntilSaved(Soon());
        return rig.Frames();
    }

    bool Unlock(const char* id, double percent = 100) {
        // Without the wait for the save, the frames could pass before the answer is ready.
        return Await<bool>([&](auto done) { games->ReportProgress(id, percent, done); }, Saved());
    }

    bool Score(std::int64_t score) {
        return Await<bool>([&](auto done) { games->ReportScore(score, kBoard, done); }, Saved());
    }

    std::function<void()> Saved() {
        return [this] { profile->WaitUntilSaved(Soon()); };
    }

    static constexpr const char* kBoard = "ml_board_0bounces1";
    // Declared before the games, which are built on it, and so destroyed after them.
    std::optional<PreferencesFile> profile;
    std::optional<LocalGames> games;
    std::vector<SignInStatus> statuses;
};

TEST_F(Games, TheDialogComesUntilThePlayerAgreesAndNeverAfter) {
    using enum SignInStatus;
    SignIn().Tap("SignIn/Cancel");
    SignIn().Back();
    // The two cancelled dialogs must leave no trace: the player is still signed out.
    Restart();
    EXPECT_FALSE(games->IsSignedIn());
    SignIn();
    SignIn();
    Accept();
    EXPECT_FALSE(rig.Sees("SignIn")) << "two requests share one dialog";
    Restart();
    EXPECT_TRUE(games->IsSignedIn());
    // Answered with Success and no dialog. With the two requests that one Accept answered, that
    // makes three.
    SignIn();
    EXPECT_THAT(statuses, ElementsAre(Canceled, Canceled, Success, Success, Success));
}

TEST_F(Games, CallsFailSignedOutOfflineAndOnAFullDisk) {
    EXPECT_FALSE(Unlock("ml_level_000000005"));
    SignIn();
    Accept();
    EXPECT_FALSE(Unlock("no such achievement"));
    // Starts out true, so that the false expected below can only come from the call.
    bool saved = true;
    {
        const FullDisk full(0);
        saved = Unlock("ml_level_000000005");
    }
    EXPECT_FALSE(saved);

    rig.network.Disconnect();
    EXPECT_FALSE(Unlock("ml_level_000000005"));
    EXPECT_FALSE(Score(1));
    SignIn();
    EXPECT_EQ(statuses.back(), SignInStatus::InternalError);
    // A consent that was saved doesn't sign the player in when the start is offline.
    Restart();
    EXPECT_FALSE(games->IsSignedIn());
}

TEST_F(Games, TheListShowsWhatWasUnlockedAndScrollsToItsEnd) {
    SignIn();
    Accept();
    // Less progress reported later doesn't take an unlocked achievement back, and half the
    // progress unlocks nothing, so the list counts one.
    EXPECT_TRUE(Unlock("ml_level_000000005") && Unlock("ml_level_000000005", 10) && Unlock("ml_stars_000000020", 50));
    Restart();
    games->ShowAchievements();
    rig.Frames();
    EXPECT_EQ(rig.TextOf("Count"), "1 of 25 unlocked");
    EXPECT_EQ(rig.TextOf("ml_level_000000005/State"), "Unlocked");
    EXPECT_EQ(rig.TextOf("ml_stars_000000020/State"), "Locked");

    // The row lies out of reach until the list has been dragged to its end.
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
    // The best score is too large for 32 bits, and the lower one after it is accepted without
    // replacing it. The restart shows that it also survives being saved and read.
    EXPECT_TRUE(Score(7) && Score(5'000'000'000) && Score(9));
    Restart();
    games->ShowLeaderboard(kBoard);
    EXPECT_EQ(rig.Frames().TextOf("Title"), "Bounces");
    EXPECT_EQ(rig.TextOf("Score"), "5000000000");
}

}  // namespace
}  // namespace desktop
