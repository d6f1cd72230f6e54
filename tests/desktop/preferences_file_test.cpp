/*
 * Takes the preferences store through saves, damage, disk faults, quits and kills, and checks that
 * what it told saved comes back. Values are set and flushed in memory. The end of a frame or a
 * wait then hands the state to a writer, whose thread takes the disk's steps, and the store tells
 * the outcome at a later end of a frame or wait. Tests that fork keep writers out of the parent at
 * that moment. The last two tests turn to the data folder's lock and the search for the assets.
 */
#include "desktop/preferences_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "desktop/files.h"
#include "desktop/folders.h"
#include "desktop/json.h"
#include "desktop/offscreen.h"
#include "engine/app.h"
#include "game/core/constants.h"
#include "game/economy/coins_manager.h"
#include "support/fake_services.h"
#include "support/player.h"
#include "temp_folder.h"
#include "test_disk.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A failed save and a deadline that passes both count as not saved.
bool Saved(PreferencesFile& store) {
    return store.WaitUntilSaved(Soon()) == SaveWait::Saved;
}

struct Preferences : testing::Test {
    // Lets a stalled step go before the members are destroyed, the writer first.
    ~Preferences() override { disk.Heal(); }

    /// Made on first use: a test that forks must not have started it, as a process that forks may run no other
    /// thread.
    DiskWriter& Writer() {
        if (!writer) writer.emplace(disk);
        return *writer;
    }

    /// Opens the file once the saves handed over so far have ended.
    PreferencesFile Open() {
        Writer().WaitFor(Writer().Last(), Soon());
        // The braces build the store in the caller's place, so it is neither copied nor moved.
        return {file, Writer(), log};
    }

    /// Runs `read` on the store as opened now, with a writer of its own that has ended when this returns: for a test
    /// that forks.
    template <class Read>
    auto ReadAlone(Read read) {
        DiskWriter alone(disk);
        std::optional<PreferencesFile> store;
        store.emplace(file, alone, log);
        auto result = read(*store);
        // The store goes before the wait, so that a save it might hand over as it goes is waited
        // for too.
        store.reset();
        alone.WaitFor(alone.Last(), Soon());
        return result;
    }

    void SaveCoins(int coins) {
        PreferencesFile store = Open();
        store.SetInt("coins", coins);
        store.Flush();
        EXPECT_TRUE(Saved(store));
    }

    TempFolder folder;
    fs::path file = folder / "preferences.json";
    fs::path fresh = WithSuffix(file, ".new");
    support::FakeLog log;
    TestDisk disk;
    // Declared last, so it is destroyed while the disk and the folder still stand.
    std::optional<DiskWriter> writer;
};

TEST_F(Preferences, FlushedValuesComeBackWithTheirTypes) {
    PreferencesFile before = Open();
    before.SetInt("int", INT_MIN);
    before.SetFloat("whole", 3);
    before.SetFloat("tenth", 0.1f);
    before.SetFloat("endless", std::numeric_limits<float>::infinity());
    before.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The quotes and the line break need escapes in the file, so this text comes back whole only
    // if writing and reading agree on them.
    before.SetString("text", "{\"é\":\n1}");
    before.SetString("bytes", "a\xFF");
    before.SetInt("deleted", 1);
    before.DeleteKey("deleted");
    before.Flush();
    before.EndFrame();
    // Set after the last flush, so the wait that follows must leave it out of the file.
    before.SetInt("unflushed", 1);
    EXPECT_TRUE(Saved(before));

    const PreferencesFile after = Open();
    EXPECT_EQ(after.GetInt("int", 0), INT_MIN);
    EXPECT_EQ(after.GetFloat("int", -1), -1);
    EXPECT_EQ(after.GetFloat("whole", 0), 3);
    EXPECT_EQ(after.GetInt("whole", -1), 3) << "the file can't tell a whole float from a whole number";
    // A number with a fraction is no int: the default comes back, and not 0.1 cut down to 0.
    EXPECT_EQ(after.GetInt("tenth", -1), -1);
    EXPECT_EQ(after.GetFloat("tenth", 0), 0.1f);
    // JSON has no infinity and no NaN. The one is kept as the largest float and the other as 0, so
    // that the file stays readable.
    EXPECT_EQ(after.GetFloat("endless", 0), std::numeric_limits<float>::max());
    EXPECT_EQ(after.GetFloat("nan", -1), 0);
    EXPECT_EQ(after.GetString("text", ""), "{\"é\":\n1}");
    // The byte 0xFF is not valid UTF-8, so the replacement character stands in its place.
    EXPECT_EQ(after.GetString("bytes", ""), "a\uFFFD");
    EXPECT_FALSE(after.HasKey("deleted") || after.HasKey("unflushed"));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Preferences, NumbersBeyondTheirTypeSaturate) {
    // The first is beyond a signed 64-bit number, the second below an int and the third above a
    // float. Each must stop at the nearest end of its type's range and not wrap round.
    folder.Write("preferences.json", R"({"up": 18446744073709551615, "down": -99999999999, "vast": 1e300})");
    const PreferencesFile store = Open();
    EXPECT_EQ(store.GetInt("up", 0), INT_MAX);
    EXPECT_EQ(store.GetInt("down", 0), INT_MIN);
    EXPECT_EQ(store.GetFloat("vast", 0), std::numeric_limits<float>::max());
}

TEST_F(Preferences, CoinsWrittenWithAFractionOfZeroAreThatManyToTheGameAndStaySo) {
    // As a hand or another tool may write them.
    folder.Write("preferences.json", R"({"CollectedCoins": 135.0, "MusicVolume": 0.0})");
    PreferencesFile store = Open();
    // The default of 1 tells a stored 0 from a key that was not found.
    EXPECT_EQ(store.GetFloat("MusicVolume", 1), 0);
    support::FakeServices fakes;
    Offscreen screen(support::AssetsFolder());
    engine::App app({store, fakes.clock, fakes.log, fakes.device, fakes.network, fakes.backend, fakes.ads, fakes.games,
                     fakes.notifications, fakes.audio, screen.Surface()},
                    {{"Test", [](engine::Object&) {}}}, 1);
    app.Frame(0.1);
    // The amount passes through the game's own reading here, where a value taken for a float would
    // have given the default.
    EXPECT_EQ(game::CoinsManager::Instance().CurrentCoins(), 135);
    EXPECT_TRUE(Saved(store));
    EXPECT_EQ(Open().GetInt("CollectedCoins", 0), 135);
}

TEST_F(Preferences, NothingIsWrittenWhenNothingChanged) {
    // The odd spaces give a rewrite away, as a save would not write them, even with the same
    // value.
    const std::string text = R"({"coins":   5})";
    folder.Write("preferences.json", text);
    SaveCoins(5);
    EXPECT_EQ(ReadFile(file), text);
}

TEST_F(Preferences, EachDamagedFileIsSetAsideAndThePreviousCopyUsed) {
    // Some of these are valid JSON, such as a list, or a boolean in place of a number. They count
    // as damage all the same, as the store keeps only numbers and texts in one flat object.
    const std::vector<std::string> damages{
        "",
        R"({"coins": 2)",
        "[1]",
        R"({"coins": true})",
        R"({"coins": {"a": 1}})",
        R"({"coins": 1e999})",
        std::string(64, '\0'),
        R"({"a":)" + std::string(200000, '[') + std::string(200000, ']') + R"(,"b":1})"};
    // The second save leaves 1 in the previous copy, which is what each recovery below must find.
    SaveCoins(1);
    SaveCoins(2);
    for (const std::string& damage : damages) {
        log.entries.clear();
        folder.Write("preferences.json", damage);
        EXPECT_EQ(Open().GetInt("coins", 0), 1);
        // The first opening mended the file, so the second reads it without a recovery and adds no
        // line to the log.
        EXPECT_EQ(Open().GetInt("coins", 0), 1);
        EXPECT_EQ(log.Count("previous good copy"), 1) << "said once, and mended for the next start";
    }
    for (std::size_t i = 0; i < damages.size(); ++i) {
        // The files set aside are numbered from 1 in the order of the damage, so none replaces an
        // earlier one. A plain truth check keeps a mismatch from printing some 400,000 characters.
        EXPECT_TRUE(ReadFile(WithSuffix(file, ".damaged-" + std::to_string(i + 1))) == damages[i]) << i;
    }
}

TEST_F(Preferences, DamageWithoutACopyStartsAfresh) {
    folder.Write("preferences.json", "junk");
    SaveCoins(3);
    EXPECT_EQ(log.Count("starting afresh"), 1);
    EXPECT_EQ(Open().GetInt("coins", 0), 3);
}

TEST_F(Preferences, AFrameOfFlushesIsSavedOnceAndNeverOnTheCallingThread) {
    PreferencesFile store = Open();
    int onThisThread = 0;
    int saves = 0;
    // Called on the thread that takes the step. `game` holds the test's own thread, so a match is
    // disk work on the calling thread. The rename onto the file itself marks a save, while that of
    // the spare has another path.
    disk.onStep = [&, game = std::this_thread::get_id()](DiskStep step, const fs::path& path) {
        onThisThread += std::this_thread::get_id() == game;
        saves += step == DiskStep::kRename && path == file;
    };
    std::vector<bool> outcomes;
    for (int frame = 1; frame <= 3; ++frame) {
        for (int coins = 1; coins <= 9; ++coins) {
            store.SetInt("coins", frame * 10 + coins);
            store.Flush();
            // Reads give the newest value from memory at once, though the frame has not been
            // handed over yet.
            EXPECT_EQ(store.GetInt("coins", 0), frame * 10 + coins);
        }
        store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
        store.EndFrame();
    }
    EXPECT_TRUE(Saved(store));
    EXPECT_EQ(onThisThread, 0);
    // Nine flushes in a frame make one state, so three frames make three saves at most. There may
    // be fewer, as a state that still waits gives way to a newer one.
    EXPECT_THAT(saves, testing::AllOf(testing::Ge(1), testing::Le(3)));
    // Each frame's callback is answered, even if its state was saved as part of a newer one.
    EXPECT_THAT(outcomes, testing::ElementsAre(true, true, true));
    EXPECT_EQ(Open().GetInt("coins", 0), 39);

    // Nothing changed since: the answer comes at once, from the disk.
    store.Flush();
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    store.EndFrame();
    EXPECT_THAT(outcomes, testing::SizeIs(4));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Preferences, AFullDiskIsOneLineAndKeepsTheOldSaveAndTheChangesForTheNextTry) {
    SaveCoins(1);
    PreferencesFile store = Open();
    store.SetInt("coins", 2);
    std::vector<bool> outcomes;
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    {
        // The disk is full for this scope, so the try after it can succeed.
        const FullDisk full(5);
        EXPECT_FALSE(Saved(store));
    }
    // The callback is called once, with the failure, and is not kept for the next try.
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
    ASSERT_EQ(log.entries.size(), 1);
    EXPECT_THAT(log.entries[0].message, HasSubstr("cannot write"));
    EXPECT_EQ(log.entries[0].type, platform::LogType::Error);
    // Memory keeps the new 2 while the file keeps the old 1: a failed save neither takes the
    // change back nor harms the last good file.
    EXPECT_EQ(store.GetInt("coins", 0), 2);
    EXPECT_EQ(Open().GetInt("coins", 0), 1);

    // No value is set in between, so it is the change left from the failed save that this flush
    // writes.
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    EXPECT_TRUE(Saved(store));
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
    EXPECT_EQ(Open().GetInt("coins", 0), 2);
    EXPECT_EQ(log.entries.size(), 1);
}

TEST_F(Preferences, OneWhoWaitsHearsOfAFailedSaveThatEndedBeforeItsFrameDid) {
    SaveCoins(1);
    PreferencesFile store = Open();
    std::vector<bool> outcomes;
    // The save fails after the frame that handed it over, and ends before the frame that waits for it hears of it.
    std::promise<void> handedOver;
    // Holds the write until the frame has ended. A shared future can be copied with the callback,
    // and waited on at more than one write.
    disk.onStep = [written = handedOver.get_future().share()](DiskStep step, const fs::path& /*path*/) {
        if (step == DiskStep::kWrite) written.wait();
    };
    disk.Break(DiskStep::kWrite, fresh.filename(), TestDisk::Fault::kFail);
    store.SetInt("coins", 2);
    store.Flush();
    store.EndFrame();
    // The order makes the case certain: the frame ends, then the write fails and the writer
    // finishes, and then a callback is added before the store has heard of the failure.
    handedOver.set_value();
    Writer().WaitFor(Writer().Last(), Soon());
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    store.EndFrame();
    EXPECT_THAT(outcomes, testing::ElementsAre(false));
    EXPECT_EQ(Open().GetInt("coins", 0), 1);
}

TEST_F(Preferences, AWaitForADiskThatDoesNotAnswerEndsAtItsDeadlineAndTheNewestStateFollowsOnceItAnswers) {
    using std::chrono::steady_clock;
    SaveCoins(1);
    // The sync comes before the rename, so the state that is held up here lies in the new file and
    // the old one is still in place.
    disk.Break(DiskStep::kSync, fresh.filename(), TestDisk::Fault::kStall);
    PreferencesFile store = Open();
    store.SetInt("coins", 2);
    store.Flush();
    EXPECT_EQ(store.WaitUntilSaved(steady_clock::now() + std::chrono::milliseconds{50}), SaveWait::StillSaving);
    EXPECT_FALSE(store.IsInPlace());
    // A save under way is no failure until it has lasted longer than `kLongestSave`. The moment is
    // passed in, so the test need not sit the time out.
    EXPECT_FALSE(store.IsFailing(steady_clock::now()));
    EXPECT_TRUE(store.IsFailing(steady_clock::now() + PreferencesFile::kLongestSave + std::chrono::milliseconds{50}))
        << "a save that the disk holds up is a disk problem too";
    store.SetInt("coins", 3);
    store.Flush();
    store.EndFrame();
    EXPECT_EQ(store.WaitUntilSaved(steady_clock::now() + std::chrono::milliseconds{50}), SaveWait::StillSaving);
    // Made directly and not by `Open`, which would first wait for the save that is held up.
    EXPECT_EQ(PreferencesFile(file, Writer(), log).GetInt("coins", 0), 1);

    disk.Heal();
    EXPECT_TRUE(Saved(store));
    EXPECT_TRUE(store.IsInPlace());
    // Time alone is no failure: once no save is pending, an hour more changes nothing.
    EXPECT_FALSE(store.IsFailing(steady_clock::now() + std::chrono::hours{1}));
    EXPECT_EQ(Open().GetInt("coins", 0), 3);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Preferences, AQuitTellsWhatTheFileKeepsWhicheverStepTheDiskHoldsUp) {
    using std::chrono::steady_clock;
    // After the rename the folder itself is opened and synced, and those steps carry the folder's
    // own name.
    const std::string folderName = fs::absolute(folder.path).filename();
    // Each step of a save at which the disk stalls, whether the new state is in place by then, and what the file holds
    // if the process outlives the quit: the step under way lands once the disk answers, and no other is taken.
    const std::vector<std::tuple<DiskStep, std::string, bool, int>> stalls{
        {DiskStep::kOpen, fresh.filename(), false, 2},  {DiskStep::kWrite, fresh.filename(), false, 2},
        {DiskStep::kSync, fresh.filename(), false, 2},  {DiskStep::kLink, "preferences.json.previous.new", false, 2},
        {DiskStep::kRename, file.filename(), false, 3}, {DiskStep::kOpen, folderName, true, 3},
        {DiskStep::kSync, folderName, true, 3}};
    for (const auto& [step, name, inPlace, held] : stalls) {
        // Each case starts with 2 in the file and 1 in the spare, so 3 can come only from the save
        // under test.
        SaveCoins(1);
        SaveCoins(2);
        Writer().WaitFor(Writer().Last(), Soon());
        {
            // Each case closes its writer, so it needs one of its own beside the fixture's.
            DiskWriter quitting(disk);
            PreferencesFile store(file, quitting, log);
            disk.Break(step, name, TestDisk::Fault::kStall);
            store.SetInt("coins", 3);
            store.Flush();
            // Hands the state over as a quit does, without the end of a frame.
            store.HandOverUnsaved();
            ASSERT_TRUE(disk.AwaitStall()) << name;
            EXPECT_FALSE(quitting.WaitFor(quitting.Last(), steady_clock::now() + std::chrono::milliseconds{20}));
            EXPECT_TRUE(quitting.Close()) << "the quit ends the process, and the step under way with it";
            store.EndFrame();
            // The rename decides. Stalled before it, the state is not in place, although that
            // rename still lands once the disk answers and the file then holds 3. Stalled at the
            // folder's open or sync, the state is in place already.
            EXPECT_EQ(store.IsInPlace(), inPlace) << "stalled before " << name;
            // Healed inside the scope, so the step under way can end before the writer is
            // destroyed.
            disk.Heal();
        }
        EXPECT_EQ(Open().GetInt("coins", 0), held) << "stalled before " << name << ", after the disk answered";
    }
}

TEST_F(Preferences, AFailedSaveIsToldAndTriedAgainWholeAtTheNextFlush) {
    PreferencesFile store = Open();
    std::vector<bool> outcomes;
    disk.Break(DiskStep::kRename, file.filename(), TestDisk::Fault::kFail);
    store.SetInt("coins", 1);
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    // The wait ends with the failure and not at its deadline.
    EXPECT_EQ(store.WaitUntilSaved(Soon()), SaveWait::Failed);
    EXPECT_TRUE(store.LastSaveFailed() && !store.IsInPlace() && store.IsFailing(std::chrono::steady_clock::now()));
    EXPECT_EQ(log.Count("cannot write preferences.json"), 1);
    disk.Heal();
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    store.EndFrame();
    EXPECT_TRUE(Saved(store));
    // The first callback keeps its false, and the second try answers only its own.
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true));
    EXPECT_TRUE(store.IsInPlace() && !store.IsFailing(std::chrono::steady_clock::now()));
    EXPECT_EQ(Open().GetInt("coins", 0), 1);

    // The state fails to take its place, and the sync of the folder after it ends frames later: the failure counts.
    disk.Break(DiskStep::kRename, file.filename(), TestDisk::Fault::kFail);
    // Both faults stand at once: the rename fails, and then the opening of the folder holds the
    // same save up, so the failure comes well before the end.
    disk.Break(DiskStep::kOpen, fs::absolute(folder.path).filename(), TestDisk::Fault::kStall);
    store.SetInt("coins", 2);
    store.FlushThen([&](bool saved) { outcomes.push_back(saved); });
    store.EndFrame();
    ASSERT_TRUE(disk.AwaitStall());
    // This frame ends while the save is still under way, and so before its outcome is known. The
    // frame after the wait hears of it.
    store.EndFrame();
    disk.Heal();
    Writer().WaitFor(Writer().Last(), Soon());
    store.EndFrame();
    // The sync of the folder goes through in the end, but must not hide that the rename before it
    // failed.
    EXPECT_TRUE(store.LastSaveFailed() && !store.IsInPlace());
    EXPECT_THAT(outcomes, testing::ElementsAre(false, true, false));
}

TEST_F(Preferences, AStoreThatHandsOverAStateInEveryFrameIsFailingOnlyOnceTheDiskHoldsASaveUpFor2s) {
    using std::chrono::milliseconds;
    constexpr milliseconds kFrame{50};
    PreferencesFile store = Open();
    // Counted on the writer's thread and read on this one.
    std::atomic<int> saves = 0;
    disk.onStep = [&](DiskStep step, const fs::path& path) { saves += step == DiskStep::kRename && path == file; };
    // The frames' clock is the test's: each frame flushes a new volume, as a slider dragged to and fro does.
    auto now = std::chrono::steady_clock::now();
    int volume = 0;
    const auto frame = [&] {
        store.SetInt("volume", ++volume);
        store.Flush();
        // The end of the frame and the question after it get the same moment, before the clock
        // moves on to the next frame.
        store.EndFrame(now);
        const bool failing = store.IsFailing(now);
        now += kFrame;
        return failing;
    };

    // A healthy disk ends each save within its frame.
    for (int i = 0; i < 4500 / kFrame.count(); ++i) {
        // The loop runs 4500 / 50 = 90 frames, 4.5 s on the test's clock. That is more than the 2
        // s allowed, so the age must be that of one save and not of the whole drag.
        ASSERT_FALSE(frame()) << "frame " << i << " of a drag on a healthy disk";
        // Ends the save in real time, as the test's clock doesn't move the writer's thread.
        Writer().WaitFor(Writer().Last(), Soon());
    }

    // The disk holds a save up, and a newer state comes in every frame.
    saves = 0;
    disk.Break(DiskStep::kSync, fresh.filename(), TestDisk::Fault::kStall);
    const auto heldUpSince = now;
    frame();
    ASSERT_TRUE(disk.AwaitStall());
    while (now - heldUpSince <= milliseconds{2500}) {
        // Taken before the frame moves `now` on. After 2000 ms the store must not be failing yet,
        // and at the next frame, after 2050 ms, it must be.
        const milliseconds held = std::chrono::duration_cast<milliseconds>(now - heldUpSince);
        ASSERT_EQ(frame(), held > PreferencesFile::kLongestSave) << held.count() << " ms after the save was held up";
    }
    disk.Heal();
    EXPECT_TRUE(Saved(store));
    EXPECT_FALSE(store.IsFailing(now));
    // The loop above hands over 50 states while the disk is held up. The last of them is written
    // once it heals, and the other 49 never are.
    EXPECT_EQ(saves, 2) << "the save held up, and then only the newest state";
    EXPECT_EQ(Open().GetInt("volume", 0), volume);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Preferences, StoresThatShareTheWriterEachHearOnlyOfTheirOwnSaves) {
    const fs::path profileFile = folder / "games_profile.json";
    PreferencesFile progress = Open();
    PreferencesFile profile(profileFile, Writer(), log);
    // Ends the frame as well, so each call gives the writer a state of its own.
    const auto handOver = [](PreferencesFile& store, int value) {
        store.SetInt("value", value);
        store.Flush();
        store.EndFrame();
    };
    // The progress's save is held up, while the profile's and then a newer one of the progress queue behind it.
    disk.Break(DiskStep::kWrite, fresh.filename(), TestDisk::Fault::kStall);
    handOver(progress, 1);
    ASSERT_TRUE(disk.AwaitStall());
    handOver(profile, 1);
    handOver(progress, 2);
    disk.Heal();
    // Both stores wait on the one writer, and each must be told of its own file.
    EXPECT_TRUE(Saved(progress) && Saved(profile));
    EXPECT_EQ(Open().GetInt("value", 0), 2);
    EXPECT_EQ(PreferencesFile(profileFile, Writer(), log).GetInt("value", 0), 1);

    // The fault goes by file name, so the rename of the profile's file goes through on the same
    // disk.
    disk.Break(DiskStep::kRename, file.filename(), TestDisk::Fault::kFail);
    handOver(progress, 3);
    handOver(profile, 2);
    EXPECT_EQ(progress.WaitUntilSaved(Soon()), SaveWait::Failed);
    EXPECT_TRUE(Saved(profile));
    EXPECT_TRUE(profile.IsInPlace() && !profile.IsFailing(std::chrono::steady_clock::now()));
    EXPECT_EQ(PreferencesFile(profileFile, Writer(), log).GetInt("value", 0), 2);
    // One line for the one failed save: the profile's store must not report it as well.
    EXPECT_EQ(log.Count("cannot write"), 1);
}

TEST_F(Preferences, ARenameThatTheFileSystemRefusesFailsTheSaveAndAPauseTriesItAgain) {
    // Opened while the name is still free, so that the folder put there meets the save and not the
    // read at the start.
    PreferencesFile store = Open();
    // Another program put a folder where the file goes.
    folder.Write("preferences.json/inside", "");
    store.SetInt("coins", 1);
    store.Flush();
    // The file system itself refuses to rename a file over a folder, so no fault is set on the
    // test disk here.
    EXPECT_EQ(store.WaitUntilSaved(Soon()), SaveWait::Failed);
    EXPECT_TRUE(store.LastSaveFailed() && !store.IsInPlace());
    EXPECT_EQ(log.Count("preferences.json"), 1);

    fs::remove_all(file);
    // Nothing flushed since: the pause's wait saves the changes that the failed save left in memory.
    EXPECT_EQ(store.WaitUntilSaved(Soon()), SaveWait::Saved);
    EXPECT_TRUE(store.IsInPlace());
    EXPECT_EQ(Open().GetInt("coins", 0), 1);
}

TEST(DataFolderWriter, AJobThatEndsAfterItClosedNeverCountsAsEnded) {
    DiskWriter writer;
    std::promise<void> begun;
    std::promise<void> closed;
    std::promise<void> returned;
    // The promises put the two threads in order: the job begins, the writer closes while it runs,
    // and then the job returns.
    const DiskWriter::Ticket ticket = writer.Add(nullptr, [&, wasClosed = closed.get_future().share()](Disk& /*disk*/) {
        begun.set_value();
        wasClosed.wait();
        // It takes no further step, and so doesn't hear of the close.
        returned.set_value();
    });
    begun.get_future().wait();
    EXPECT_TRUE(writer.Close()) << "a job is under way";
    closed.set_value();
    returned.get_future().wait();
    // The job has returned by now, and the second's wait gives a late count time to show. Neither
    // the wait nor the outcome may report the job as ended.
    EXPECT_FALSE(writer.WaitFor(ticket, std::chrono::steady_clock::now() + std::chrono::seconds{1}));
    EXPECT_FALSE(writer.OutcomeOf(ticket));
}

/// MIRE_KILL_RUNS sets the length of a longer run.
int KillRuns() {
    const char* setting = std::getenv("MIRE_KILL_RUNS");
    // 50 runs unless the variable gives another number.
    return setting ? std::stoi(setting) : 50;
}

/// A child process that tells a pipe what it does, until it is killed.
class Teller {
public:
    /// Runs `work` in the child, with the writing end of the pipe.
    explicit Teller(const std::function<void(int pipe)>& work) {
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
        _child = fork();
        if (_child < 0) throw std::system_error(errno, std::generic_category(), "fork");
        // The child keeps just the writing end. It leaves by `_exit`, so it neither runs the
        // destructors of the objects copied from the parent nor writes out its buffers a second
        // time.
        if (_child == 0) {
            close(ends[0]);
            work(ends[1]);
            _exit(1);
        }
        // The parent must close its own copy of the writing end, or its reads would never meet the
        // end of the pipe after the child has died.
        close(ends[1]);
        _pipe = ends[0];
    }
    // A copy would close the pipe and kill the child a second time.
    Teller(const Teller&) = delete;
    Teller& operator=(const Teller&) = delete;
    ~Teller() {
        Kill();
        close(_pipe);
    }

    /// False once the child has ended and everything it told was read.
    template <class Message>
    bool Read(Message& message) {
        // The messages are small enough for a pipe to take each whole or not at all, so a kill
        // leaves no half of one. The end of the pipe gives 0 and an error -1, and both are false
        // here.
        return read(_pipe, &message, sizeof message) == sizeof message;
    }
    void Kill() {
        // The exchange makes a second call do nothing, such as that of the destructor after a kill
        // in the test. The number might belong to another process by then.
        if (const pid_t child = std::exchange(_child, 0); child > 0) {
            kill(child, SIGKILL);
            // Once this returns the child is gone, so its files no longer change.
            waitpid(child, nullptr, 0);
        }
    }

private:
    pid_t _child = 0;
    int _pipe = -1;
};

std::string Ballast(int generation) {
    // Neighbouring generations differ in length and in letter, so a file mixed from two of them
    // shows. Generation 8 has 30000 + 8 % 7 * 1000 = 31000 times the letter i.
    std::string text(static_cast<std::size_t>(30000 + generation % 7 * 1000), static_cast<char>('a' + generation % 26));
    return text;
}

/// Saves one generation after another, and tells the pipe of each that was flushed.
[[noreturn]] void SaveForever(const fs::path& file, int pipe) noexcept {
    // Made in the child, since threads of the parent don't exist after a fork.
    DiskWriter writer;
    support::FakeLog log;
    PreferencesFile store(file, writer, log);
    // Goes on from the generation found in the file, so the runs build on each other.
    for (int generation = store.GetInt("generation", 0) + 1;; ++generation) {
        store.SetInt("generation", generation);
        store.SetString("ballast", Ballast(generation));
        store.Flush();
        if (!Saved(store)) _exit(1);
        // Told after the store has reported the save, so whatever the pipe holds must survive the
        // kill.
        if (write(pipe, &generation, sizeof generation) < 0) _exit(1);
    }
}

TEST_F(Preferences, AKillWhileSavingLosesNothingThatWasFlushed) {
    const int runs = KillRuns();
    std::mt19937 random(1);
    int killedMidWrite = 0;
    for (int run = 0; run < runs; ++run) {
        Teller saver([this](int pipe) { SaveForever(file, pipe); });
        int flushed = 0;
        // Blocks until the first save is told, so the kill falls among the saves that follow.
        const bool began = saver.Read(flushed);
        // 0 to 7999 µs. The fixed seed gives the same delays each time, though not the same point
        // of the save.
        std::this_thread::sleep_for(std::chrono::microseconds{random() % 8000});
        saver.Kill();
        while (saver.Read(flushed)) continue;
        // The pipe was read to its end after the kill, as messages may still have lain in it, and
        // `flushed` now holds the newest one told.
        ASSERT_TRUE(began);
        killedMidWrite += fs::exists(fresh);

        const auto [generation, ballast] = ReadAlone([](const PreferencesFile& found) {
            return std::pair{found.GetInt("generation", 0), found.GetString("ballast", "")};
        });
        // The kill may fall after a new file took its place and before the child told of it, so
        // one generation more than was told is right as well.
        ASSERT_THAT(generation, testing::AnyOf(flushed, flushed + 1)) << "run " << run;
        // The number and the ballast must belong together, which rules out a file with parts of
        // two saves.
        ASSERT_TRUE(ballast == Ballast(generation)) << "run " << run;
        ASSERT_TRUE(log.entries.empty()) << log.entries.front().message;
    }
    std::cout << runs << " kills, " << killedMidWrite << " of them with a new file half in place\n";
}

// Parent and child run on the same machine and read the same steady clock, so their times can be
// compared.
std::int64_t Now() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

/// A frame that flushed, as told before its state was handed over to be saved, with the newest frame whose state the
/// store had told saved by then.
struct FlushedFrame {
    int number;
    int newestSaved;
    std::int64_t ended;
    std::size_t digest;
};

// Works on the text, so the order of the keys counts too. The child is a fork of this program, and
// so both sides hash alike.
std::size_t Digest(const Json& values) {
    return std::hash<std::string>{}(ToText(values));
}

/// Wins one level after another with the preferences mirrored into a real file at each flush, and tells the pipe of
/// each frame that flushed, numbered in the file under "frame".
[[noreturn]] void WinOneLevelAfterAnother(support::Player& player, const fs::path& file, int pipe) noexcept {
    support::FakeLog log;
    DiskWriter writer;
    PreferencesFile store(file, writer, log);
    support::FakePreferences::Values flushed;
    bool flushedInFrame = false;
    // Copies the values at the flush itself, so what the game sets after a frame's last flush
    // stays out of the state.
    player.preferences.onFlush = [&] {
        flushed = player.preferences.values;
        flushedInFrame = true;
    };
    int number = 0;
    int newestSaved = 0;
    const auto endFrame = [&] {
        ++number;
        if (std::exchange(flushedInFrame, false)) {
            flushed["frame"] = number;
            Json values = Json::object();
            // Clears the store first, so that a key the game has deleted doesn't live on in the
            // file.
            store.DeleteAll();
            for (const auto& [key, value] : flushed) {
                std::visit(
                    [&, &key = key](const auto& each) {
                        values[key] = each;
                        using T = std::decay_t<decltype(each)>;
                        if constexpr (std::is_same_v<T, int>) store.SetInt(key, each);
                        if constexpr (std::is_same_v<T, float>) store.SetFloat(key, each);
                        if constexpr (std::is_same_v<T, std::string>) store.SetString(key, each);
                    },
                    value);
            }
            // Takes a copy of the frame's number, since `number` has moved on by the time the
            // answer comes.
            store.FlushThen([&newestSaved, frame = number](bool saved) {
                if (saved) newestSaved = std::max(newestSaved, frame);
            });
            // Told before the end of the frame hands the state over, so the file can't hold a
            // frame that the pipe has not heard of.
            const FlushedFrame told{number, newestSaved, Now(), Digest(values)};
            if (write(pipe, &told, sizeof told) < 0) _exit(1);
        }
        store.EndFrame();
    };
    // Goes from 1 up to `COUNT` and round again: `COUNT % COUNT + 1` is 1.
    for (int level = 1;; level = level % game::Constants::LevelIds::COUNT + 1) {
        player.App().scenes.Load(game::Constants::LevelIds::Of(level));
        player.Frames();
        endFrame();
        player.ShootSolution();
        endFrame();
        // Plays at least three more rounds, and on until the win shows, so that what the win saves
        // falls into several frames.
        for (int after = 0; after < 3 || !player.Sees("Winner"); ++after) {
            player.Frames();
            endFrame();
        }
    }
}

TEST_F(Preferences, AKillDuringABurstOfWinsLeavesTheWholeStateOfAFrameNoOlderThanTheLastToldSaved) {
    const int runs = KillRuns();
    support::Player player;
    std::mt19937 random(2);
    int killedMidWrite = 0;
    int toldSaved = 0;
    std::int64_t longestWait = 0;
    for (int run = 0; run < runs; ++run) {
        // Each run has a folder of its own, so a file found there comes from that run.
        const fs::path runFile = folder / std::to_string(run) / "preferences.json";
        fs::create_directories(runFile.parent_path());
        // The fork copies the player, so each run starts from the same state and the parent's own
        // stays as it was.
        Teller winner([&](int pipe) { WinOneLevelAfterAnother(player, runFile, pipe); });
        std::vector<FlushedFrame> told(1);
        const bool began = winner.Read(told[0]);
        std::this_thread::sleep_for(std::chrono::microseconds{random() % 200'000});
        // Taken before the kill, so the waits worked out below don't include the time that the
        // kill takes.
        const std::int64_t killed = Now();
        winner.Kill();
        for (FlushedFrame frame{}; winner.Read(frame);) told.push_back(frame);
        ASSERT_TRUE(began);

        // The newest frame that the store had told saved, in any message. The file may be newer
        // than that, but not older.
        int settled = 0;
        for (const FlushedFrame& frame : told) settled = std::max(settled, frame.newestSaved);
        toldSaved += settled > 0;
        // The kill may come before the first save took its place. A missing file is right only if
        // none was told saved.
        if (!fs::exists(runFile)) {
            ASSERT_EQ(settled, 0) << "run " << run;
            continue;
        }
        const std::optional<Json> found = ParseObject(ReadFile(runFile));
        ASSERT_TRUE(found && found->contains("frame")) << "run " << run;
        const int number = found->at("frame").get<int>();
        // Finds what the child told of the frame that the file names. The digest then shows
        // whether the file holds that frame whole.
        const auto frame = std::ranges::find(told, number, &FlushedFrame::number);
        ASSERT_NE(frame, told.end()) << "run " << run;
        ASSERT_EQ(Digest(*found), frame->digest) << "run " << run << ": not the state of frame " << number;
        ASSERT_GE(number, settled) << "run " << run << ": older than a frame that the store told saved";
        killedMidWrite += fs::exists(WithSuffix(runFile, ".new"));
        // `frame[1]` is the first newer state that the file lacks, and its age at the kill is how
        // long it had waited. If the file holds the last frame told, nothing waited.
        if (frame + 1 != told.end()) longestWait = std::max(longestWait, killed - frame[1].ended);
    }
    std::cout << runs << " kills, " << killedMidWrite << " of them with a new file half in place, " << toldSaved
              << " after a state was told saved; a newer state waited " << longestWait / 1000 << " µs at most\n";
}

/// Writes junk over the start of a file, through its inode, as a failing disk or a stray program would.
void DamageInPlace(const fs::path& file) {
    // Opened without cutting the file short, so its first 4 bytes change and the rest stays. Any
    // other name linked to the same inode shows the damage as well.
    File(file, O_WRONLY).Write("junk");
}

/// The newest generation that any file in the folder holds whole, or 0.
int NewestWholeGeneration(const fs::path& folder) {
    int newest = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Damaged and half-written files don't parse and are passed over, and an object without a
        // generation counts as 0.
        if (const std::optional<Json> json = ParseObject(ReadFile(entry.path()))) {
            newest = std::max(newest, json->value("generation", 0));
        }
    }
    return newest;
}

TEST_F(Preferences, AKillAtAnyStepOfASaveAndDamageAfterItLeaveTheNewestWholeState) {
    // Each save has a writer of its own that is gone when this returns, so no thread of it runs at
    // the fork.
    const auto save = [this](int generation) {
        DiskWriter saving(disk);
        PreferencesFile store(file, saving, log);
        store.SetInt("generation", generation);
        store.SetString("ballast", Ballast(generation));
        store.Flush();
        EXPECT_TRUE(Saved(store));
    };
    save(1);
    int steps = 0;
    // Counts the steps of the second save, which replaces a file as the killed one does. The first
    // found no file to keep as the spare.
    disk.onStep = [&](DiskStep /*step*/, const fs::path& /*path*/) { ++steps; };
    save(2);
    // Cleared, so that the saves of the loop don't add to the count that bounds it.
    disk.onStep = nullptr;
    // Keeps the loop from passing with few or no kill points to try.
    ASSERT_GT(steps, 3);

    int lost = 0;
    int older = 0;
    for (int step = 0; step < steps; ++step) {
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        save(1);
        save(2);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // For step 2 the count is 2, 1 and then 0, so the child ends at the third call. Status
            // 0 marks that planned end, and 1 a save that got through before it.
            disk.onStep = [killAt = step](DiskStep /*step*/, const fs::path& /*path*/) mutable {
                if (killAt-- == 0) _exit(0);
            };
            save(3);
            _exit(1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed at step " << step;
        DamageInPlace(file);
        // Looked up after the damage, so it is the best state that a recovery could still find in
        // any of the files.
        const int newest = NewestWholeGeneration(folder.path);
        ASSERT_GE(newest, 1) << "killed at step " << step;

        log.entries.clear();
        const int found = ReadAlone([](const PreferencesFile& store) { return store.GetInt("generation", 0); });
        lost += found == 0;
        older += found != 0 && found < newest;
        EXPECT_EQ(found, newest) << "killed at step " << step << " of " << steps;
        const std::string ballast =
            ReadAlone([](const PreferencesFile& store) { return store.GetString("ballast", ""); });
        EXPECT_TRUE(found == 0 || ballast == Ballast(found)) << "killed at step " << step;
        // One line for two readings: the first recovery mended the file, and the second found it
        // whole.
        EXPECT_EQ(log.Count("set aside"), 1) << "killed at step " << step;
    }
    std::cout << steps << " kill points; at " << lost << " the damage lost the state, and at " << older
              << " an older one came back than the newest whole one\n";
}

TEST_F(Preferences, AStoreThatRecoveredKeepsEachStateItReplacesAsTheSpare) {
    // Saves through the same store each time, so a second save follows the first without a new
    // start in between.
    const auto saveWith = [](PreferencesFile& store, int generation) {
        store.SetInt("generation", generation);
        store.Flush();
        EXPECT_TRUE(Saved(store));
    };
    const fs::path previous = WithSuffix(file, ".previous");
    // Where the good copy comes from, and how many saves the store that recovered makes.
    const std::vector<std::pair<fs::path, int>> cases{{fresh, 1}, {fresh, 2}, {previous, 1}, {previous, 2}};
    for (const auto& [copy, saves] : cases) {
        Writer().WaitFor(Writer().Last(), Soon());
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        folder.Write(copy.filename().string(), R"({"generation": 10})");
        // The damaged file had a generation too, so a start that finds 10 must have taken it from
        // the copy.
        DamageInPlace(folder.Write("preferences.json", R"({"generation": 1})"));
        {
            PreferencesFile store = Open();
            ASSERT_EQ(store.GetInt("generation", 0), 10);
            for (int save = 1; save <= saves; ++save) saveWith(store, 10 + save);
        }
        // The store is gone by now, and the damage leaves the spare as the one source for the next
        // start.
        DamageInPlace(file);
        // After saves of 11 and 12 the spare must hold 11, the state that 12 replaced: 10 + 2 - 1.
        // After one save it is the recovered 10.
        EXPECT_EQ(Open().GetInt("generation", 0), 10 + saves - 1)
            << "recovered from " << copy.filename() << ", then saved " << saves << " times";
    }
}

TEST(Folders, TheDataFolderServesOneGameAtATime) {
    const TempFolder folder;
    // The folder object goes at the end of the call, so a call that succeeds leaves the lock free
    // again.
    const auto open = [&] { DataFolder{folder / "new/data"}; };
    {
        // `new` doesn't exist yet, so opening has to make the folders above as well.
        const DataFolder first(folder / "new/data");
        EXPECT_THAT(open, ThrowsMessage<std::exception>(HasSubstr("already running")));
    }
    EXPECT_NO_THROW(open());
}

TEST(Folders, AssetsAreFoundBesideTheProgramAndMustBeComplete) {
    const TempFolder folder;
    const auto find = [&] { return FindAssets(folder / "bin"); };
    EXPECT_THAT(find, ThrowsMessage<std::exception>(HasSubstr("missing assets")));
    // The manifest names two files and one of them is there, so the message must name the other.
    // An empty file is enough, as it is the presence that counts here.
    folder.Write("bin/assets/manifest.txt", "art/a.svg\nart/b.svg\n");
    folder.Write("bin/assets/art/a.svg", "");
    EXPECT_THAT(find, ThrowsMessage<std::exception>(HasSubstr("art/b.svg")));
    folder.Write("bin/assets/art/b.svg", "");
    EXPECT_EQ(find(), folder / "bin/assets");
}

}  // namespace
}  // namespace desktop
