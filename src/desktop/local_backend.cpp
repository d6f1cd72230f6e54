#include "desktop/local_backend.h"

#include <fcntl.h>
#include <fmt/chrono.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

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

void AppendLine(const fs::path& file, const std::string& line, Disk& disk) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND;
    std::unique_ptr<OpenFile> journal = disk.Open(file, kFlags);
    std::uintmax_t size = journal->Size();
    if (size > 0 && size + line.size() >= LocalBackend::kLargestJournal) {
        disk.Rename(file, WithSuffix(file, ".previous"));
        journal = disk.Open(file, kFlags);
        size = 0;
    }
    // A line torn by a power cut is ended first, so that this one is a line of its own.
    const bool whole = size == 0 || disk.Open(file, O_RDONLY | O_NONBLOCK)->EndsALine(size);
    const std::string text = (whole ? "" : "\n") + line + '\n';
    try {
        journal->Write(text);
    } catch (const std::system_error&) {
        // Half a line would spoil the next one too.
        try {
            journal->Truncate(size);
        } catch (const std::system_error&) {
            // The next line then ends the torn one first.
        }
        throw;
    }
}

constexpr std::array<const char*, 2> kJournalNames{"analytics.jsonl", "crashes.jsonl"};

}  // namespace

LocalBackend::LocalBackend(Setup setup, DiskWriter& writer, const platform::Network& network,
                           const platform::Clock& clock, platform::Log& log)
    : _setup(std::move(setup)), _network(network), _clock(clock), _log(log), _writer(writer) {}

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
    const std::string time = Timestamp(_clock.Now());
    Append(kAnalytics, time, ToText({{"time", time}, {"event", name}, {"params", params}}));
}

void LocalBackend::RecordCrash(std::string_view message, bool fatal) {
    const std::string time = Timestamp(_clock.Now());
    Append(kCrashes, time, ToText({{"time", time}, {"fatal", fatal}, {"message", message.substr(0, kLongestText)}}));
}

void LocalBackend::Append(Journal journal, const std::string& time, std::string line) {
    Lost& lost = _lost[journal];
    // Room for the line, and for the one that tells of those lost before it.
    const std::size_t room = line.size() + (lost.count > 0 ? time.size() + 32 : 0);
    if (_pendingBytes + room > kLargestBacklog) {
        if (lost.count++ == 0) lost.since = time;
        return;
    }
    if (lost.count > 0) PushLost(journal);
    Push(journal, std::move(line), {.count = 0, .since = time});
}

void LocalBackend::Push(Journal journal, std::string line, Lost lost) {
    const std::size_t bytes = line.size();
    const DiskWriter::Ticket ticket =
        _writer.Add(this, [file = _setup.dataFolder / kJournalNames[journal], line = std::move(line)](Disk& disk) {
            AppendLine(file, line, disk);
        });
    _pending.push_back({ticket, journal, bytes, std::move(lost)});
    _pendingBytes += bytes;
}

void LocalBackend::PushLost(Journal journal) {
    Lost lost = std::exchange(_lost[journal], {});
    std::string line = ToText({{"time", lost.since}, {"lost", lost.count}});
    Push(journal, std::move(line), std::move(lost));
}

void LocalBackend::TellLost() {
    for (const Journal journal : {kAnalytics, kCrashes}) {
        if (_lost[journal].count > 0) PushLost(journal);
    }
}

bool LocalBackend::WaitForJournals(std::chrono::steady_clock::time_point deadline) {
    TellLost();
    for (;;) {
        const bool done = _pending.empty() || _writer.WaitFor(_pending.back().ticket, deadline);
        EndFrame();
        // Lines that failed in the wait are told by a line of their own once another is written: it is waited for too.
        if (!done || _pending.empty()) return done;
    }
}

std::size_t LocalBackend::UnwrittenLines() const {
    std::size_t lines = 0;
    for (const Pending& pending : _pending) lines += static_cast<std::size_t>(std::max(pending.lost.count, 1));
    for (const Lost& lost : _lost) lines += static_cast<std::size_t>(lost.count);
    return lines;
}

void LocalBackend::TellUnwritten(std::chrono::seconds waited) {
    // The wait handed over the lines that told of those lost before it: what is lost now failed to be written.
    std::size_t failed = 0;
    for (const Lost& lost : _lost) failed += static_cast<std::size_t>(lost.count);
    const std::size_t lines = UnwrittenLines();
    if (lines == 0) return;
    const std::size_t waiting = lines - failed;
    std::string why = fmt::format("the disk did not take them within {} s", waited.count());
    if (waiting == 0) {
        why = "their writes failed";
    } else if (failed > 0) {
        why = fmt::format("the writes of {} failed, and the disk did not take the other {} within {} s", failed,
                          waiting, waited.count());
    }
    _log.Write(platform::LogType::Warning,
               fmt::format("quitting with {} lines of the journals unwritten: {}", lines, why));
}

void LocalBackend::EndFrame() {
    for (; !_pending.empty(); _pending.pop_front()) {
        const Pending& line = _pending.front();
        const std::optional<DiskWriter::Outcome> outcome = _writer.OutcomeOf(line.ticket);
        if (!outcome) break;
        _pendingBytes -= line.bytes;
        if (!outcome->Failed()) {
            _failing = false;
            continue;
        }
        if (!std::exchange(_failing, true)) _log.Write(platform::LogType::Warning, outcome->failure);
        // A line that tells of lost ones is lost with them. Times in this form sort as they fall.
        const bool tellsOfLost = line.lost.count > 0;
        Lost& lost = _lost[line.journal];
        if (lost.count == 0 || line.lost.since < lost.since) lost.since = line.lost.since;
        lost.count += tellsOfLost ? line.lost.count : 1;
    }
    // Lines lost while nothing else came are told once the disk has taken what was before them.
    if (_pending.empty() && !_failing) TellLost();
}

}  // namespace desktop
