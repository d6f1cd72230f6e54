#include "desktop/preferences_file.h"

#include <fcntl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "desktop/files.h"
#include "desktop/json.h"
#include "engine/app.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kNewSuffix = ".new";
constexpr std::string_view kPreviousSuffix = ".previous";

thread_local int savesOnThisThread = 0;
std::atomic<int> savingThreads = 0;
std::atomic<void (*)()> saveStepHook = nullptr;

void Step() {
    if (const auto hook = saveStepHook.load()) hook();
}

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

void SyncFolderOf(const fs::path& file) {
    Step();
    File folder(fs::absolute(file).parent_path(), O_RDONLY | O_DIRECTORY);
    Step();
    folder.Sync();
    Step();
}

}  // namespace

struct PreferencesFile::Saver {
    explicit Saver(fs::path path) : file(std::move(path)) {}

    /// Saves one state after another until told to stop, or until the store abandons its saves.
    void Run();
    /// False when the store abandoned the save before its rename.
    bool Replace(std::uint64_t generation, std::string_view text);
    /// Makes the file's state the previous copy. The older copy goes only when its successor is whole in its place.
    void KeepSpare() const;

    const fs::path file;
    std::mutex mutex;
    std::condition_variable handedOver;
    std::condition_variable saveEnded;
    /// The newest state not yet begun; a newer one takes its place.
    std::optional<std::pair<std::uint64_t, Snapshot>> next;
    bool saving = false;
    bool stopping = false;
    /// Nothing more may change the file.
    bool abandoned = false;
    /// A save is renaming its new file into place, after which it can't be abandoned.
    bool committing = false;
    /// Of the newest state renamed into place.
    std::uint64_t renamed = 0;
    std::vector<Outcome> outcomes;
    /// Whether the file holds a good state, which a save keeps as the previous copy. The thread's own once it runs.
    bool fileIsGood = false;
};

PreferencesFile::PreferencesFile(fs::path file, platform::Log& log)
    : _file(std::move(file)), _log(log), _saver(std::make_shared<Saver>(_file)) {
    const std::optional<Values> stored = fs::exists(_file) ? Parse(ReadFile(_file)) : Values{};
    _saver->fileIsGood = stored.has_value();
    if (stored) {
        _values = *stored;
        _handed = std::make_shared<const Values>(*stored);
    }
    ++savingThreads;
    _thread = std::thread([saver = _saver] {
        saver->Run();
        --savingThreads;
    });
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
    if (!_gaveUp) {
        EndFrame();
        AwaitSaves(Clock::time_point::max());
        TakeOutcomes();
    }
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
    // A spare that can't be read is no good copy: a save cut short may leave anything.
    const auto readSpare = [](const fs::path& spare) -> std::optional<Values> {
        try {
            return fs::exists(spare) ? Parse(ReadFile(spare)) : std::nullopt;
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
        fs::rename(fresh, _file);
        SyncFolderOf(_file);
        {
            const std::scoped_lock lock(_saver->mutex);
            _saver->fileIsGood = true;
        }
        _values = *unfinished;
        _handed = std::make_shared<const Values>(*unfinished);
        return warn("using the newest good copy, which a save left unfinished");
    }
    const std::optional<Values> previous = readSpare(WithSuffix(_file, kPreviousSuffix));
    _values = previous.value_or(Values{});
    warn(previous ? "using the previous good copy" : "there is no good copy, so starting afresh");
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
    return WaitUntilSaved(Clock::time_point::max()) == SaveWait::Saved;
}

SaveWait PreferencesFile::WaitUntilSaved(Clock::time_point deadline) {
    BeginSave();
    return WaitForSave(deadline);
}

void PreferencesFile::BeginSave() {
    TakeOutcomes();
    // The changes of a failed save wait for the next, and this is one.
    if (_lastSaveFailed) Flush();
    EndFrame();
}

SaveWait PreferencesFile::WaitForSave(Clock::time_point deadline) {
    const bool ended = AwaitSaves(deadline);
    TakeOutcomes();
    _gaveUp = !ended;
    if (!ended) return SaveWait::StillSaving;
    return _lastSaveFailed ? SaveWait::Failed : SaveWait::Saved;
}

bool PreferencesFile::AwaitSaves(Clock::time_point deadline) {
    std::unique_lock lock(_saver->mutex);
    const auto ended = [this] { return !_saver->next && !_saver->saving; };
    if (deadline == Clock::time_point::max()) {
        _saver->saveEnded.wait(lock, ended);
        return true;
    }
    return _saver->saveEnded.wait_until(lock, deadline, ended);
}

SaveWait PreferencesFile::Abandon(Clock::time_point deadline) {
    bool committing = false;
    std::uint64_t renamed = 0;
    {
        std::unique_lock lock(_saver->mutex);
        _saver->abandoned = true;
        _saver->next.reset();
        committing = !_saver->saveEnded.wait_until(lock, deadline, [this] { return !_saver->committing; });
        renamed = _saver->renamed;
    }
    _saver->handedOver.notify_one();
    TakeOutcomes();
    _gaveUp = true;
    // A rename that the disk holds up may yet put the new state in place: that is not known to be saved.
    if (committing) return SaveWait::StillSaving;
    // In place, though the sync of the folder may not have ended.
    if (renamed >= _generation) return SaveWait::Saved;
    if (_ended < _generation) return SaveWait::StillSaving;
    return _lastSaveFailed ? SaveWait::Failed : SaveWait::Saved;
}

void PreferencesFile::Stop() {
    bool busy = false;
    {
        const std::scoped_lock lock(_saver->mutex);
        _saver->stopping = true;
        // Nobody waits for a state not yet begun.
        if (_gaveUp) _saver->next.reset();
        busy = _saver->saving || _saver->next;
    }
    _saver->handedOver.notify_one();
    // A thread that the disk holds up owns what it uses, and the process need not wait for it.
    if (busy) {
        _thread.detach();
    } else {
        _thread.join();
    }
}

void PreferencesFile::HandOver() {
    _handed = std::make_shared<const Values>(_values);
    {
        const std::scoped_lock lock(_saver->mutex);
        _saver->next.emplace(++_generation, _handed);
    }
    _saver->handedOver.notify_one();
}

void PreferencesFile::TakeOutcomes() {
    std::vector<Outcome> outcomes;
    {
        const std::scoped_lock lock(_saver->mutex);
        outcomes.swap(_saver->outcomes);
    }
    for (const Outcome& outcome : outcomes) {
        _ended = outcome.generation;
        _gaveUp = false;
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

void PreferencesFile::Saver::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        handedOver.wait(lock, [this] { return next || stopping || abandoned; });
        if (!next || abandoned) return;
        const auto [generation, snapshot] = *std::exchange(next, std::nullopt);
        saving = true;
        lock.unlock();
        std::string failure;
        try {
            Json json = Json::object();
            for (const auto& [key, value] : *snapshot) {
                std::visit([&, &key = key](const auto& each) { json[key] = each; }, value);
            }
            if (!Replace(generation, ToText(json, 1) + '\n'))
                failure = "the save of " + file.string() + " was abandoned";
        } catch (const std::exception& error) {
            failure = error.what();
            if (failure.empty()) failure = "cannot save " + file.string();
        }
        lock.lock();
        saving = false;
        outcomes.push_back({generation, std::move(failure)});
        saveEnded.notify_all();
    }
}

int PreferencesFile::SavesOnThisThread() {
    return savesOnThisThread;
}

void PreferencesFile::BeforeEachSaveStep(void (*hook)()) {
    saveStepHook = hook;
}

int PreferencesFile::SavingThreads() {
    return savingThreads;
}

bool PreferencesFile::Saver::Replace(std::uint64_t generation, std::string_view text) {
    ++savesOnThisThread;
    const fs::path fresh = WithSuffix(file, kNewSuffix);
    std::error_code error;
    try {
        Step();
        File out(fresh, O_WRONLY | O_CREAT | O_TRUNC);
        Step();
        out.Write(text);
        Step();
        out.Sync();
        Step();
    } catch (const std::system_error&) {
        fs::remove(fresh, error);
        throw;
    }
    {
        const std::scoped_lock lock(mutex);
        if (abandoned) {
            fs::remove(fresh, error);
            return false;
        }
        committing = true;
    }
    const auto committed = [this](std::uint64_t inPlace) {
        const std::scoped_lock lock(mutex);
        committing = false;
        renamed = std::max(renamed, inPlace);
        saveEnded.notify_all();
    };
    if (fileIsGood) KeepSpare();
    Step();
    fs::rename(fresh, file, error);
    if (error) {
        committed(0);
        throw std::system_error(error, "cannot write " + file.string());
    }
    fileIsGood = true;
    committed(generation);
    SyncFolderOf(file);
    Step();
    return true;
}

void PreferencesFile::Saver::KeepSpare() const {
    // Saving matters more than the spare copy, so a failure here doesn't stop it; the older copy then stays.
    const fs::path previous = WithSuffix(file, kPreviousSuffix);
    const fs::path successor = WithSuffix(previous, kNewSuffix);
    std::error_code error;
    Step();
    fs::remove(successor, error);
    Step();
    if (Duplicate(file, successor)) return;
    Step();
    fs::rename(successor, previous, error);
}

std::vector<SaveWait> SaveSideBySide(std::span<PreferencesFile* const> stores, Clock::time_point deadline) {
    for (PreferencesFile* store : stores) store->BeginSave();
    std::vector<SaveWait> outcomes;
    outcomes.reserve(stores.size());
    for (PreferencesFile* store : stores) outcomes.push_back(store->WaitForSave(deadline));
    return outcomes;
}

void TellSaveOutcomes(engine::App& app, std::span<PreferencesFile* const> stores) {
    app.SetSavesFailing(std::ranges::any_of(stores, &PreferencesFile::LastSaveFailed));
}

}  // namespace desktop
