#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"

namespace engine {
class App;
}

namespace desktop {

/// How a wait for a store's saves ended.
enum class SaveWait { Saved, Failed, StillSaving };

/// Preferences kept as one flat JSON object, read and changed in memory and saved by a thread of their own, so that the
/// game never waits for the disk while it plays.
///
/// A save writes `NAME.new`, syncs it and renames it over the file, so the file is whole at every instant; the state
/// before it becomes `NAME.previous`, which takes the place of the older copy only once it is whole. A damaged file is
/// kept as `NAME.damaged-N`, and the newest good copy takes its place: a whole `NAME.new` that a save left before its
/// rename, or else the previous state.
///
/// All but the saving happens on the thread that uses the store. A failed save is told to the log on that thread, in
/// one line; the file keeps the last good state, and the changes stay in memory for the next save.
class PreferencesFile final : public platform::Preferences {
public:
    /// An absent file is an empty store. Throws when the file exists but can't be read.
    PreferencesFile(std::filesystem::path file, platform::Log& log);
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;
    /// Saves what was flushed, and waits for it; those waiting to hear of a save are not told. When a bounded wait ran
    /// out and no save has ended since, it waits no more: a save still under way goes on without the store, and ends
    /// when the disk answers or with the process.
    ~PreferencesFile() override;

    const std::filesystem::path& Path() const { return _file; }

    bool HasKey(std::string_view key) const override { return _values.contains(key); }
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;

    void SetInt(std::string_view key, int value) override;
    /// JSON has neither infinity nor NaN: they are stored as the largest float and as zero.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override { _values.clear(); }

    /// Never waits and never throws: the state at the next `EndFrame` is what gets saved.
    void Flush() override;
    /// Runs `done` in a later `EndFrame` or `WaitUntilSaved`.
    void FlushThen(std::function<void(bool saved)> done) override;

    /// To be called at the end of every frame. Hands the state over to be saved if the frame flushed and changed it,
    /// and tells of the saves that ended since.
    void EndFrame();
    /// Hands over what was flushed, or the whole state again when the last save failed, and returns once it is on the
    /// disk. False when it could not be saved, which the log has been told.
    bool WaitUntilSaved();
    /// The same for quitting and pausing, but returns at `deadline` if the save has not ended by then, so that a disk
    /// that doesn't answer can't hold up the game. The save goes on.
    SaveWait WaitUntilSaved(std::chrono::steady_clock::time_point deadline);
    /// The two halves of that wait, so that several stores can save side by side: the hand-over, which returns at
    /// once, and the wait for what was handed over.
    void BeginSave();
    SaveWait WaitForSave(std::chrono::steady_clock::time_point deadline);

    /// For a quit whose wait ran out: from now on the store saves nothing more, neither the save under way, which is
    /// not renamed into place, nor what waits, so that the disk keeps what this tells until the process ends. Waits
    /// only for a rename that has begun, and no longer than `deadline`. `StillSaving` means not saved.
    SaveWait Abandon(std::chrono::steady_clock::time_point deadline);

    /// Whether the last save that ended failed.
    bool LastSaveFailed() const { return _lastSaveFailed; }

    /// How many times the calling thread has replaced a file: for measuring.
    static int SavesOnThisThread();
    /// How many saving threads run, those that went on without their store included: for testing.
    static int SavingThreads();
    /// Runs `hook` on the saving thread before each step by which a save changes the disk, and once after the last:
    /// for testing a kill at each. None runs nothing.
    static void BeforeEachSaveStep(void (*hook)());

private:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    using Snapshot = std::shared_ptr<const Values>;

    struct Outcome {
        std::uint64_t generation;
        /// Empty when the save succeeded.
        std::string failure;
    };
    /// What the saving thread shares with the store, and owns with it, so that the thread may outlive the store.
    struct Saver;

    static std::optional<Values> Parse(std::string_view text);
    template <class T>
    const T* Find(std::string_view key) const;
    void Recover();
    void Stop();
    void HandOver();
    bool AwaitSaves(std::chrono::steady_clock::time_point deadline);
    void TakeOutcomes();

    const std::filesystem::path _file;
    platform::Log& _log;
    Values _values;
    /// A flush came since the last hand-over.
    bool _flushed = false;
    /// What the file holds once the saves handed over have ended; none when that is not known.
    Snapshot _handed;
    /// Of the last hand-over.
    std::uint64_t _generation = 0;
    /// Of the last save that has ended.
    std::uint64_t _ended = 0;
    bool _lastSaveFailed = false;
    /// A bounded wait ran out, and no save has ended since.
    bool _gaveUp = false;
    /// Those who flushed in this frame, and those who wait for the save of a generation.
    std::vector<std::function<void(bool)>> _awaitingHandOver;
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> _awaiting;

    std::shared_ptr<Saver> _saver;
    std::thread _thread;
};

/// Hands over what was flushed in all the stores at once, so that they save side by side and a stuck one can't hold
/// back the others, and waits for them until `deadline`. The outcomes are in the order of the stores.
std::vector<SaveWait> SaveSideBySide(std::span<PreferencesFile* const> stores,
                                     std::chrono::steady_clock::time_point deadline);

/// Tells the app whether the last save of any of the stores failed, which it tells the player once for a run of
/// failures: to be called whenever the stores may have heard of saves that ended.
void TellSaveOutcomes(engine::App& app, std::span<PreferencesFile* const> stores);

}  // namespace desktop
