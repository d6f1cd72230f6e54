#include "desktop/preferences_file.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "desktop/files.h"
#include "desktop/json.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPreviousSuffix = ".previous";

thread_local int savesOnThisThread = 0;

template <class T>
T Saturate(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<T>(std::clamp<double>(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max()));
}

/// Gives a file a second name, which needs no room on the disk; or copies it, where the file system can't.
std::error_code Duplicate(const fs::path& file, const fs::path& duplicate) {
    std::error_code error;
    fs::create_hard_link(file, duplicate, error);
    if (error) fs::copy_file(file, duplicate, error);
    return error;
}

fs::path SetAside(const fs::path& file) {
    for (int number = 1;; ++number) {
        fs::path aside = WithSuffix(file, fmt::format(".damaged-{}", number));
        if (fs::exists(aside)) continue;
        if (const auto error = Duplicate(file, aside)) {
            throw std::system_error(error, "cannot set aside the damaged " + file.string());
        }
        return aside;
    }
}

}  // namespace

PreferencesFile::PreferencesFile(fs::path file, platform::Log& log) : _file(std::move(file)), _log(log) {
    const std::optional<Values> stored = fs::exists(_file) ? Parse(ReadFile(_file)) : Values{};
    _fileIsGood = stored.has_value();
    if (stored) {
        _values = *stored;
        _handed = std::make_shared<const Values>(*stored);
    }
    _saver = std::thread([this] { WriteSnapshots(); });
    if (stored) return;
    try {
        Recover();
    } catch (...) {
        Stop();
        throw;
    }
}

PreferencesFile::~PreferencesFile() {
    // Those who wait may be gone by now.
    _awaitingHandOver.clear();
    _awaiting.clear();
    WaitUntilSaved();
    Stop();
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
    const fs::path aside = SetAside(_file);
    const fs::path previousFile = WithSuffix(_file, kPreviousSuffix);
    const auto previous = fs::exists(previousFile) ? Parse(ReadFile(previousFile)) : std::nullopt;
    _values = previous.value_or(Values{});
    _log.Write(platform::LogType::Warning,
               fmt::format("{} is damaged and was set aside as {}; {}", _file.string(), aside.filename().string(),
                           previous ? "using the previous good copy" : "there is no good copy, so starting afresh"));
    Flush();
    WaitUntilSaved();
}

template <class T>
const T* PreferencesFile::Find(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

int PreferencesFile::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(key);
    return value ? *value : fallback;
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

void PreferencesFile::EndFrame() {
    if (std::exchange(_flushed, false) && (!_handed || *_handed != _values)) HandOver();
    // What was flushed in this frame is in the save just handed over, or in one still under way, or on the disk.
    std::vector<std::function<void(bool)>> saved;
    for (auto& done : std::exchange(_awaitingHandOver, {})) {
        if (_generation > _ended) {
            _awaiting.emplace_back(_generation, std::move(done));
        } else {
            saved.push_back(std::move(done));
        }
    }
    TakeOutcomes();
    for (const auto& done : saved) done(true);
}

bool PreferencesFile::WaitUntilSaved() {
    EndFrame();
    {
        std::unique_lock lock(_mutex);
        _saveEnded.wait(lock, [this] { return !_next && !_saving; });
    }
    TakeOutcomes();
    return !_lastSaveFailed;
}

void PreferencesFile::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _handedOver.notify_one();
    _saver.join();
}

void PreferencesFile::HandOver() {
    _handed = std::make_shared<const Values>(_values);
    {
        const std::scoped_lock lock(_mutex);
        _next.emplace(++_generation, _handed);
    }
    _handedOver.notify_one();
}

void PreferencesFile::TakeOutcomes() {
    std::vector<Outcome> outcomes;
    {
        const std::scoped_lock lock(_mutex);
        outcomes.swap(_outcomes);
    }
    for (const Outcome& outcome : outcomes) {
        _ended = outcome.generation;
        _lastSaveFailed = !outcome.failure.empty();
        if (_lastSaveFailed) {
            // Whatever the file holds now, the next flush saves the whole state again.
            _handed.reset();
            _log.Write(platform::LogType::Error,
                       fmt::format("{}; the last good save stays, and the changes wait for the next", outcome.failure));
        }
        // One that waited for a save which a newer one took the place of ends with the newer.
        std::vector<std::function<void(bool)>> ended;
        std::erase_if(_awaiting, [&](auto& each) {
            if (each.first > outcome.generation) return false;
            ended.push_back(std::move(each.second));
            return true;
        });
        for (const auto& done : ended) done(!_lastSaveFailed);
    }
}

void PreferencesFile::WriteSnapshots() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _handedOver.wait(lock, [this] { return _next || _stopping; });
        if (!_next) return;
        const auto [generation, snapshot] = *std::exchange(_next, std::nullopt);
        _saving = true;
        lock.unlock();
        std::string failure;
        try {
            Json json = Json::object();
            for (const auto& [key, value] : *snapshot) {
                std::visit([&, &key = key](const auto& each) { json[key] = each; }, value);
            }
            Replace(ToText(json, 1) + '\n');
        } catch (const std::exception& error) {
            failure = error.what();
            if (failure.empty()) failure = "cannot save " + _file.string();
        }
        lock.lock();
        _saving = false;
        _outcomes.push_back({generation, std::move(failure)});
        _saveEnded.notify_all();
    }
}

int PreferencesFile::SavesOnThisThread() {
    return savesOnThisThread;
}

void PreferencesFile::Replace(std::string_view text) {
    ++savesOnThisThread;
    const fs::path fresh = WithSuffix(_file, ".new");
    std::error_code error;
    try {
        File file(fresh, O_WRONLY | O_CREAT | O_TRUNC);
        file.Write(text);
        file.Sync();
    } catch (const std::system_error&) {
        fs::remove(fresh, error);
        throw;
    }
    if (_fileIsGood) {
        // Saving matters more than the spare copy, so a failure here doesn't stop it.
        const fs::path previous = WithSuffix(_file, kPreviousSuffix);
        fs::remove(previous, error);
        Duplicate(_file, previous);
    }
    fs::rename(fresh, _file, error);
    if (error) throw std::system_error(error, "cannot write " + _file.string());
    _fileIsGood = true;
    File(fs::absolute(_file).parent_path(), O_RDONLY | O_DIRECTORY).Sync();
}

}  // namespace desktop
