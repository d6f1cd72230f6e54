#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "desktop/disk_writer.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace desktop {

/// How a wait for a store's saves ended.
enum class SaveWait { Saved, Failed, StillSaving };

/// Preferences kept as one flat JSON object, read and changed in memory and saved by the data folder's writer, so that
/// the game never waits for the disk while it plays.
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
    /// A save that the disk holds up this long is a disk problem too.
    static constexpr std::chrono::seconds kLongestSave{2};

    /// An absent file is an empty store. Throws when the file exists but can't be read.
    PreferencesFile(std::filesystem::path file, DiskWriter& writer, platform::Log& log);
    PreferencesFile(const PreferencesFile&) = delete;
    PreferencesFile& operator=(const PreferencesFile&) = delete;
    /// Hands over what was flushed, and waits for nothing.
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
    /// Runs `done` in a later `EndFrame`.
    void FlushThen(std::function<void(bool saved)> done) override;

    /// To be called at the end of every frame, and after a wait for the writer. Hands the state over to be saved if it
    /// was flushed and changed, and tells of the saves that ended.
    void EndFrame();
    /// For a pause or a quit: the same, and the whole state again when the last save failed.
    void BeginSave();
    /// `BeginSave`, then waits for the save until `deadline`.
    SaveWait WaitUntilSaved(std::chrono::steady_clock::time_point deadline);

    /// Whether the file holds the state last handed over, as far as the ended saves tell.
    bool IsOnDisk() const { return !_lastSaveFailed && _ended >= _inPlace; }
    /// Whether the last save that ended failed.
    bool LastSaveFailed() const { return _lastSaveFailed; }
    /// Whether the last save failed, or the disk has held up the state handed over for more than `kLongestSave`.
    bool IsFailing(std::chrono::steady_clock::time_point now) const;

private:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    using Snapshot = std::shared_ptr<const Values>;

    static std::optional<Values> Parse(std::string_view text);
    template <class T>
    const T* Find(std::string_view key) const;
    void Recover();
    void HandOver();

    const std::filesystem::path _file;
    DiskWriter& _writer;
    platform::Log& _log;
    Values _values;
    /// A flush came since the last hand-over.
    bool _flushed = false;
    /// What the file holds once the saves handed over have ended; none when that is not known.
    Snapshot _handed;
    /// The writer's tickets: of the last state handed over being in place, of that save's end, and the last that ended.
    DiskWriter::Ticket _inPlace = 0;
    DiskWriter::Ticket _saved = 0;
    DiskWriter::Ticket _ended = 0;
    /// Of the last job that failed.
    DiskWriter::Ticket _lastFailure = 0;
    /// When the oldest state that is not yet in place was handed over.
    std::chrono::steady_clock::time_point _handedAt;
    bool _lastSaveFailed = false;
    /// Whether the file holds a good state, which a save keeps as the previous copy. The writer's once it runs.
    std::shared_ptr<bool> _fileIsGood = std::make_shared<bool>(false);
    /// Those who flushed in this frame, and those who wait for the end of a save.
    std::vector<std::function<void(bool)>> _awaitingHandOver;
    struct Awaiting {
        /// The ticket of the folder's sync that ends the save.
        DiskWriter::Ticket save;
        bool failed;
        std::function<void(bool)> done;
    };
    std::vector<Awaiting> _awaiting;
};

}  // namespace desktop
