#include "desktop/preferences_file.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "desktop/files.h"
#include "desktop/json.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kNewSuffix = ".new";
constexpr std::string_view kPreviousSuffix = ".previous";

template <class T>
T Saturate(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<T>(std::clamp<double>(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

/// Keeps the damaged file under a name of its own, which needs no room on the disk where the file system can link.
fs::path SetAside(const fs::path& file, Disk& disk) {
    for (int number = 1;; ++number) {
        fs::path aside = WithSuffix(file, fmt::format(".damaged-{}", number));
        try {
            disk.Link(file, aside);
            return aside;
        } catch (const std::system_error& error) {
            if (error.code() == std::errc::file_exists) continue;
            throw std::system_error(error.code(), "cannot set aside the damaged " + file.string());
        }
    }
}

void SyncFolderOf(const fs::path& file, Disk& disk) {
    disk.Open(fs::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY)->Sync();
}

/// Makes the file's state the previous copy. The older copy goes only when its successor is whole in its place.
void KeepSpare(const fs::path& file, Disk& disk) {
    const fs::path previous = WithSuffix(file, kPreviousSuffix);
    const fs::path successor = WithSuffix(previous, kNewSuffix);
    try {
        disk.Remove(successor);
        disk.Link(file, successor);
        disk.Rename(successor, previous);
    } catch (const std::system_error&) {
        // Saving matters more than the spare copy, so a failure here doesn't stop it; the older copy then stays.
    }
}

/// Puts `text` in the place of the file's state, keeping that as the spare when it is good.
void Replace(const fs::path& file, const std::string& text, bool& fileIsGood, Disk& disk) {
    const fs::path fresh = WithSuffix(file, kNewSuffix);
    try {
        const std::unique_ptr<OpenFile> out = disk.Open(fresh, O_WRONLY | O_CREAT | O_TRUNC);
        out->Write(text);
        out->Sync();
    } catch (const std::system_error&) {
        try {
            disk.Remove(fresh);
        } catch (const std::system_error&) {
            // The next save begins it afresh.
        }
        throw;
    }
    if (fileIsGood) KeepSpare(file, disk);
    disk.Rename(fresh, file);
    fileIsGood = true;
}

}  // namespace

PreferencesFile::PreferencesFile(fs::path file, DiskWriter& writer, platform::Log& log)
    : _file(std::move(file)), _writer(writer), _log(log) {
    const std::optional<std::string> text = ReadIfAny(_writer.Drive(), _file);
    const std::optional<Values> stored = text ? Parse(*text) : Values{};
    *_fileIsGood = stored.has_value();
    if (!stored) {
        Recover();
        return;
    }
    _values = *stored;
    _handed = std::make_shared<const Values>(*stored);
}

std::optional<PreferencesFile::Values> PreferencesFile::Parse(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    if (!json) return std::nullopt;
    Values values;
    for (const auto& [key, value] : json->items()) {
        if (value.is_number_integer()) {
            values[key] = Saturate<int>(value.get<double>());
        } else if (value.is_number_float()) {
            values[key] = Saturate<float>(value.get<double>());
        } else if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else {
            return std::nullopt;
        }
    }
    return values;
}

void PreferencesFile::Recover() {
    Disk& disk = _writer.Drive();
    const fs::path aside = SetAside(_file, disk);
    // A spare that can't be read is no good copy: a save cut short may leave anything.
    const auto readSpare = [&disk](const fs::path& spare) -> std::optional<Values> {
        try {
            const std::optional<std::string> text = ReadIfAny(disk, spare);
            return text ? Parse(*text) : std::nullopt;
        } catch (const std::system_error&) {
            return std::nullopt;
        }
    };
    const auto warn = [&](std::string_view outcome) {
        _log.Write(platform::LogType::Warning, fmt::format("{} is damaged and was set aside as {}; {}", _file.string(),
                                                           aside.filename().string(), outcome));
    };

    // A save that was cut short after its new file was whole holds the newest state: its rename finishes it.
    const fs::path fresh = WithSuffix(_file, kNewSuffix);
    if (const std::optional<Values> unfinished = readSpare(fresh)) {
        disk.Rename(fresh, _file);
        SyncFolderOf(_file, disk);
        *_fileIsGood = true;
        _values = *unfinished;
        _handed = std::make_shared<const Values>(*unfinished);
        return warn("using the newest good copy, which a save left unfinished");
    }
    const std::optional<Values> previous = readSpare(WithSuffix(_file, kPreviousSuffix));
    _values = previous.value_or(Values{});
    warn(previous ? "using the previous good copy" : "there is no good copy, so starting afresh");
    HandOver();
}

template <class T>
const T* PreferencesFile::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferencesFile::GetInt(std::string_view key, int fallback) const {
    if (const auto* value = Find<int>(key)) return *value;
    // JSON can't tell a whole float from a whole number written with a fraction of zero, as a hand or a tool may.
    const auto* whole = Find<float>(key);
    return whole && std::trunc(*whole) == *whole ? Saturate<int>(*whole) : fallback;
}

float PreferencesFile::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string PreferencesFile::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void PreferencesFile::SetInt(std::string_view key, int value) {
    _values[std::string(key)] = value;
}

void PreferencesFile::SetFloat(std::string_view key, float value) {
    _values[std::string(key)] = Saturate<float>(value);
}

void PreferencesFile::SetString(std::string_view key, std::string_view value) {
    _values[std::string(key)] = std::string(value);
}

void PreferencesFile::DeleteKey(std::string_view key) {
    _values.erase(std::string(key));
}

void PreferencesFile::Flush() {
    _flushed = true;
}

void PreferencesFile::FlushThen(std::function<void(bool saved)> done) {
    Flush();
    _awaitingHandOver.push_back(std::move(done));
}

void PreferencesFile::EndFrame(Clock::time_point now) {
    if (std::exchange(_flushed, false) && (!_handed || *_handed != _values)) HandOver(now);
    // What was flushed in this frame is in the newest save, or on the disk already.
    std::vector<std::function<void(bool)>> flushed = std::exchange(_awaitingHandOver, {});
    if (!_saves.empty()) {
        std::ranges::move(flushed, std::back_inserter(_saves.back().waiting));
        flushed.clear();
    }
    TakeOutcomes();
    for (const auto& done : flushed) done(true);
}

void PreferencesFile::TakeOutcomes() {
    const auto fail = [this](Save& save, const std::string& failure) {
        save.failed = true;
        _lastSaveFailed = true;
        // Whatever the file holds now, the next flush saves the whole state again.
        _handed.reset();
        _log.Write(platform::LogType::Error,
                   fmt::format("{}; the last good save stays, and the changes wait for the next", failure));
    };
    std::vector<std::pair<std::function<void(bool)>, bool>> answers;
    while (!_saves.empty()) {
        Save& save = _saves.front();
        // The sync of the folder ends after the state took its place, or failed to.
        if (!save.renamed && !save.failed) {
            const std::optional<DiskWriter::Outcome> placed = _writer.OutcomeOf(save.inPlace);
            if (!placed) break;
            if (placed->Failed()) {
                fail(save, placed->failure);
            } else {
                save.renamed = true;
            }
        }
        const std::optional<DiskWriter::Outcome> synced = _writer.OutcomeOf(save.synced);
        if (!synced) break;
        if (synced->Failed()) fail(save, synced->failure);
        _lastSaveFailed = save.failed;
        for (auto& done : save.waiting) answers.emplace_back(std::move(done), !save.failed);
        _saves.pop_front();
    }
    for (const auto& [done, saved] : answers) done(saved);
}

void PreferencesFile::HandOverUnsaved() {
    // The changes of a failed save wait for the next, and this is one.
    if (_lastSaveFailed) Flush();
    EndFrame();
}

SaveWait PreferencesFile::WaitUntilSaved(Clock::time_point deadline) {
    HandOverUnsaved();
    if (!_saves.empty()) _writer.WaitFor(_saves.back().synced, deadline);
    EndFrame();
    return State();
}

SaveWait PreferencesFile::State() const {
    if (!_saves.empty()) return SaveWait::StillSaving;
    return _lastSaveFailed ? SaveWait::Failed : SaveWait::Saved;
}

bool PreferencesFile::IsInPlace() const {
    return _saves.empty() ? !_lastSaveFailed : _saves.back().renamed;
}

bool PreferencesFile::IsFailing(Clock::time_point now) const {
    // The oldest save is the one that the disk holds up, whichever newer states came since.
    return _lastSaveFailed || (!_saves.empty() && now - _saves.front().handedAt > kLongestSave);
}

void PreferencesFile::HandOver(Clock::time_point now) {
    _handed = std::make_shared<const Values>(_values);
    const DiskWriter::Ticket inPlace = _writer.Add(
        this,
        [file = _file, state = _handed, good = _fileIsGood](Disk& disk) {
            // The keys come in order and differ, so each goes at the end with no search for it among the others.
            Json::object_t members;
            members.reserve(state->size());
            for (const auto& [key, value] : *state) {
                std::visit([&, &key = key](const auto& each) { members.emplace_back(key, each); }, value);
            }
            Replace(file, ToText(Json(std::move(members)), 1) + '\n', *good, disk);
        },
        true);
    // A save not yet begun took the new state, and its sync of the folder is already queued.
    if (!_saves.empty() && _saves.back().inPlace == inPlace) return;
    const DiskWriter::Ticket synced = _writer.Add(this, [file = _file](Disk& disk) { SyncFolderOf(file, disk); });
    _saves.push_back({.inPlace = inPlace, .synced = synced, .handedAt = now});
}

}  // namespace desktop
