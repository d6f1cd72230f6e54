#pragma once

#include <chrono>
#include <deque>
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
    /// Hands nothing over: what was flushed since the last `EndFrame` is not saved.
    ~PreferencesFile() override = default;

    const std::filesystem::path& Path() const { return _file; }

    bool HasKey(std::string_view key) const override { return _values.contains(key); }
    /// A float with no fraction reads as the whole number it is too, as the file can't tell the two apart.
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

    /// To be called at the end of every frame, at `now`, and after a wait for the writer. Hands the state over to be
    /// saved if it was flushed and changed, and tells of the saves that ended.
    void EndFrame(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    /// For a pause or a quit: `EndFrame`, and the whole state handed over again when the last save failed. Waits for
    /// nothing.
    void HandOverUnsaved();
    /// `HandOverUnsaved`, then waits for the save until `deadline`.
    SaveWait WaitUntilSaved(std::chrono::steady_clock::time_point deadline);

    /// Whether the file holds the state last handed over: renamed into place, as far as the writer has told, by a save
    /// that has not failed.
    bool IsInPlace() const;
    /// Whether the last save that ended failed.
    bool LastSaveFailed() const { return _lastSaveFailed; }
    /// How the saves handed over stand, as far as the ended ones tell: some still under way, or else how the last
    /// ended.
    SaveWait State() const;
    /// Whether the last save failed, or a state handed over has not been saved `kLongestSave` after.
    bool IsFailing(std::chrono::steady_clock::time_point now) const;

private:
    using Values = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;
    using Snapshot = std::shared_ptr<const Values>;

    static std::optional<Values> Parse(std::string_view text);
    template <class T>
    const T* Find(std::string_view key) const;
    void Recover();
    void HandOver(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    /// Hears of the saves' steps that ended, and tells those who wait for the saves that ended.
    void TakeOutcomes();

    const std::filesystem::path _file;
    DiskWriter& _writer;
    platform::Log& _log;
    Values _values;
    /// A flush came since the last hand-over.
    bool _flushed = false;
    /// What the file holds once the saves handed over have ended; none when that is not known.
    Snapshot _handed;
    /// A state handed over, until its save ends.
    struct Save {
        /// Of the state taking its place, and of the sync of the folder that ends the save.
        DiskWriter::Ticket inPlace;
        DiskWriter::Ticket synced;
        std::chrono::steady_clock::time_point handedAt;
        bool renamed = false;
        bool failed = false;
        /// Those who flushed a state that this save holds.
        std::vector<std::function<void(bool)>> waiting;
    };
    /// Oldest first: the writer ends them in this order.
    std::deque<Save> _saves;
    bool _lastSaveFailed = false;
    /// Whether the file holds a good state, which a save keeps as the previous copy. The writer's once it runs.
    std::shared_ptr<bool> _fileIsGood = std::make_shared<bool>(false);
    /// Those who flushed in this frame.
    std::vector<std::function<void(bool)>> _awaitingHandOver;
};

}  // namespace desktop
