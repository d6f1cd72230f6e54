#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"

namespace desktop {

/// Preferences kept as one flat JSON object, read and changed in memory and saved by a thread of their own, so that the
/// game never waits for the disk while it plays.
///
/// A save writes `NAME.new`, syncs it and renames it over the file, so the file is whole at every instant; the state
/// before it stays as `NAME.previous`. A damaged file is kept as `NAME.damaged-N`, and the previous state takes its
/// place.
///
/// All but the saving happens on the thread that uses the store. A failed save is told to the log on that thread, in
/// one line; the file keeps the last good state, and the changes stay in memory for the next save.
class PreferencesFile final : public platform::Preferences {
public:
    /// An absent file is an empty store. Throws when the file exists but can't be read.
    PreferencesFile(std::filesystem::path file, platform::Log& log);
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;
    /// Saves what was flushed, and waits for it; those waiting to hear of a save are not told.
    ~PreferencesFile() override;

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
    /// Hands over what was flushed, and returns once it is on the disk: for quitting and pausing. False when it could
    /// not be saved, which the log has been told.
    bool WaitUntilSaved();

    /// How many times the calling thread has replaced a file: for measuring.
    static int SavesOnThisThread();

private:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    using Snapshot = std::shared_ptr<const Values>;

    struct Outcome {
        std::uint64_t generation;
        /// Empty when the save succeeded.
        std::string failure;
    };

    static std::optional<Values> Parse(std::string_view text);
    template <class T>
    const T* Find(std::string_view key) const;
    void Recover();
    void Stop();
    void HandOver();
    void TakeOutcomes();
    void WriteSnapshots();
    void Replace(std::string_view text);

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
    /// Those who flushed in this frame, and those who wait for the save of a generation.
    std::vector<std::function<void(bool)>> _awaitingHandOver;
    std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> _awaiting;

    /// The saving thread's own: whether the file holds a good state, which a save keeps as the previous copy.
    bool _fileIsGood;

    std::mutex _mutex;
    std::condition_variable _handedOver;
    std::condition_variable _saveEnded;
    /// The newest state not yet begun; a newer one takes its place.
    std::optional<std::pair<std::uint64_t, Snapshot>> _next;
    bool _saving = false;
    bool _stopping = false;
    std::vector<Outcome> _outcomes;
    std::thread _saver;
};

}  // namespace desktop
