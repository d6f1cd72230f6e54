#include "desktop/local_backend.h"

#include <fcntl.h>
#include <fmt/chrono.h>

#include <utility>

#include "desktop/files.h"
#include "desktop/json.h"
#include "engine/app.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// Reports quote what they were given, which may be of any size.
constexpr std::size_t kLongestText = 8192;

LocalBackend::Values ReadConfig(const fs::path& file) {
    const std::optional<Json> json = ParseObject(ReadFile(file));
    if (!json) throw std::runtime_error("cannot read " + file.string() + " as a JSON object");
    LocalBackend::Values values;
    for (const auto& [key, value] : json->items()) {
        if (!value.is_null()) values[key] = value.is_string() ? value.get<std::string>() : ToText(value);
    }
    return values;
}

std::string Timestamp(platform::Clock::Moment moment) {
    return fmt::format("{:%FT%TZ}", fmt::gmtime(std::chrono::system_clock::to_time_t(moment)));
}

void AppendLine(const fs::path& file, const std::string& line) {
    std::uintmax_t size = fs::exists(file) ? fs::file_size(file) : 0;
    if (size > 0 && size + line.size() >= LocalBackend::kLargestJournal) {
        fs::rename(file, WithSuffix(file, ".previous"));
        size = 0;
    }
    File journal(file, O_WRONLY | O_CREAT | O_APPEND);
    try {
        journal.Write(line + '\n');
    } catch (const std::system_error&) {
        // Half a line would spoil the next one too.
        fs::resize_file(file, size);
        throw;
    }
}

}  // namespace

void LocalBackend::CheckDependencies(std::function<void(platform::DependencyStatus)> done) {
    engine::App::Current().Post([done = std::move(done)] { done(platform::DependencyStatus::Available); });
}

void LocalBackend::Fetch(std::function<void(platform::FetchResult)> done) {
    engine::App::Current().Post([this, done = std::move(done)] {
        using platform::FetchStatus;
        done({.status = TryFetch() ? FetchStatus::Success : FetchStatus::Failure, .time = _clock.Now()});
    });
}

bool LocalBackend::TryFetch() {
    if (!_network.IsReachable()) return false;
    try {
        _fetched = _setup.configFile ? ReadConfig(*_setup.configFile) : _setup.builtIn;
        return true;
    } catch (const std::runtime_error& error) {
        _log.Write(platform::LogType::Warning, fmt::format("{}; playing on the stored configuration", error.what()));
        return false;
    }
}

void LocalBackend::Activate(std::function<void()> done) {
    engine::App::Current().Post([this, done = std::move(done)] {
        _active = _fetched;
        done();
    });
}

std::string LocalBackend::GetValue(std::string_view key) const {
    const auto found = _active.find(std::string(key));
    return found == _active.end() ? "" : found->second;
}

void LocalBackend::LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) {
    Json params = Json::object();
    for (const auto& parameter : parameters) params[parameter.name] = parameter.value.substr(0, kLongestText);
    Append("analytics.jsonl", ToText({{"time", Timestamp(_clock.Now())}, {"event", name}, {"params", params}}));
}

void LocalBackend::RecordCrash(std::string_view message, bool fatal) {
    Append("crashes.jsonl",
           ToText({{"time", Timestamp(_clock.Now())}, {"fatal", fatal}, {"message", message.substr(0, kLongestText)}}));
}

void LocalBackend::Append(const char* journal, const std::string& line) {
    try {
        AppendLine(_setup.dataFolder / journal, line);
        _journalsFail = false;
    } catch (const std::system_error& error) {
        if (!std::exchange(_journalsFail, true)) _log.Write(platform::LogType::Warning, error.what());
    }
}

}  // namespace desktop
