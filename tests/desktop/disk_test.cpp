/*
 * Breaks single disk steps under a preferences store and checks what it keeps, reports and
 * recovers. The fixture ties a temporary folder, a disk with faults and one writer together, and
 * the stores opened in a test read and save through them. A test names a step and a file name to
 * break, opens or saves a store, and heals the disk before the next healthy round.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/disk_writer.h"
#include "desktop/files.h"
#include "desktop/folders.h"
#include "desktop/json.h"
#include "desktop/preferences_file.h"
#include "support/fake_services.h"
#include "temp_folder.h"
#include "test_disk.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// The stores' files on a disk that a test breaks, read and saved as the game does.
struct OnDisk : testing::Test {
    // This body runs before the members are destroyed, the writer first, so the test leaves no
    // step stalled when the writer goes.
    ~OnDisk() override { disk.Heal(); }

    // Text that doesn't parse and an object without the key both give 0, so the tests save other
    // amounts than 0.
    int Coins(const fs::path& of) const {
        const std::optional<Json> json = ParseObject(ReadFile(of));
        return json ? json->value("coins", 0) : 0;
    }

    /// Saves the coins as a store opened now, and tells whether the save was told saved.
    bool SaveCoins(int coins) {
        // Earlier saves end first, so the store opened next reads their result.
        writer.WaitFor(writer.Last(), Soon());
        PreferencesFile store(file, writer, log);
        store.SetInt("coins", coins);
        store.Flush();
        return store.WaitUntilSaved(Soon()) == SaveWait::Saved;
    }

    TempFolder folder;
    fs::path file = folder / "preferences.json";
    fs::path previous = WithSuffix(file, ".previous");
    support::FakeLog log;
    TestDisk disk;
    // Declared after the disk that it works on, and so destroyed before it.
    DiskWriter writer{disk};
};

TEST_F(OnDisk, TheSpareCopyFailingAtAnyStepStopsNoSaveAndKeepsTheOlderCopy) {
    const std::vector<std::tuple<DiskStep, std::string>> faults{{DiskStep::kRemove, "preferences.json.previous.new"},
                                                                {DiskStep::kLink, "preferences.json.previous.new"},
                                                                {DiskStep::kRename, "preferences.json.previous"}};
    for (const auto& [step, name] : faults) {
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        // Leaves 2 in the file and 1 in the spare.
        ASSERT_TRUE(SaveCoins(1) && SaveCoins(2));
        disk.Break(step, name, TestDisk::Fault::kFail);
        EXPECT_TRUE(SaveCoins(3)) << name;
        disk.Heal();
        EXPECT_EQ(Coins(file), 3) << name;
        // Saving 3 would have made 2 the spare. With the step broken the spare stays at 1, while
        // the file itself takes 3.
        EXPECT_EQ(Coins(previous), 1) << name;
        EXPECT_TRUE(log.entries.empty()) << name;

        EXPECT_TRUE(SaveCoins(4));
        EXPECT_EQ(Coins(previous), 3) << "the spare is kept again once the disk takes it, after " << name;
    }
}

TEST_F(OnDisk, TheStartUpReadWaitsForTheDiskAndAReadThatFailsRefusesTheStore) {
    ASSERT_TRUE(SaveCoins(5));
    disk.Break(DiskStep::kRead, file.filename(), TestDisk::Fault::kStall);
    // Runs on another thread, as the opening blocks at the stalled read and this thread must stay
    // free to heal the disk.
    auto opened = std::async(std::launch::async, [&] { return PreferencesFile(file, writer, log).GetInt("coins", 0); });
    ASSERT_TRUE(disk.AwaitStall());
    // A wait of zero just asks: the timeout means that the opening has not ended while the disk
    // holds the read.
    EXPECT_EQ(opened.wait_for(std::chrono::seconds{0}), std::future_status::timeout);
    disk.Heal();
    EXPECT_EQ(opened.get(), 5);

    disk.Break(DiskStep::kRead, file.filename(), TestDisk::Fault::kFail);
    EXPECT_THAT([&] { PreferencesFile(file, writer, log); },
                ThrowsMessage<std::system_error>(HasSubstr("cannot read")));
    disk.Heal();
    EXPECT_FALSE(fs::exists(WithSuffix(file, ".damaged-1"))) << "a file that can't be read is not damaged";
}

TEST_F(OnDisk, ARecoveryMeetsWhatTheDiskDoes) {
    const fs::path fresh = WithSuffix(file, ".new");
    // The step that fails while a damaged file is mended, whether the start is refused, and what it says.
    const std::vector<std::tuple<DiskStep, std::string, bool, std::string>> faults{
        {DiskStep::kLink, "preferences.json.damaged-1", true, "cannot set aside"},
        {DiskStep::kRead, fresh.filename(), false, "previous good copy"},
        {DiskStep::kRename, file.filename(), true, "cannot write"}};
    for (const auto& [step, name, refused, outcome] : faults) {
        fs::remove_all(folder.path);
        fs::create_directories(folder.path);
        // The amounts tell which file a start used: 1 is the previous copy, 2 the new file, and 0
        // neither.
        folder.Write("preferences.json.previous", R"({"coins": 1})");
        folder.Write("preferences.json.new", R"({"coins": 2})");
        folder.Write("preferences.json", "junk");
        log.entries.clear();
        disk.Break(step, name, TestDisk::Fault::kFail);
        if (refused) {
            EXPECT_THAT([&] { PreferencesFile(file, writer, log); },
                        ThrowsMessage<std::system_error>(HasSubstr(outcome)))
                << name;
        } else {
            EXPECT_EQ(PreferencesFile(file, writer, log).GetInt("coins", 0), 1) << name;
            EXPECT_EQ(log.Count(outcome), 1) << name;
        }
        disk.Heal();
        writer.WaitFor(writer.Last(), Soon());
        // A refused start leaves the whole new file for the next one, which finds 2. When that
        // file could not be read, the start went on with the spare and mended the file, so 1
        // stays.
        EXPECT_EQ(PreferencesFile(file, writer, log).GetInt("coins", 0), refused ? 2 : 1)
            << "the next start, after " << name;
    }
}

TEST_F(OnDisk, TheDataFolderIsLockedOnTheDisk) {
    disk.Break(DiskStep::kLock, "lock", TestDisk::Fault::kFail);
    EXPECT_THAT([&] { DataFolder(folder / "data", disk); }, ThrowsMessage<std::system_error>(HasSubstr("lock")));
    disk.Heal();
    // The refused try must leave nothing behind that keeps the same folder from being locked.
    EXPECT_NO_THROW(DataFolder(folder / "data", disk));
}

}  // namespace
}  // namespace desktop
