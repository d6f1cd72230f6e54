#include "desktop/local_backend.h"

#include <fcntl.h>
#include <fmt/chrono.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <iterator>
#include <mutex>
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

void AppendLine(const fs::path& file, const std::string& line) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_APPEND;
    std::optional<File> journal(std::in_place, file, kFlags);
    std::uintmax_t size = journal->Size();
    if (size > 0 && size + line.size() >= LocalBackend::kLargestJournal) {
        fs::rename(file, WithSuffix(file, ".previous"));
        journal.emplace(file, kFlags);
        size = 0;
    }
    try {
        journal->Write(line + '\n');
    } catch (const std::system_error&) {
        // Half a line would spoil the next one too.
        std::error_code ignored;
        fs::resize_file(file, size, ignored);
        throw;
    }
}

constexpr std::array<const char*, 2> kJournalNames{"analytics.jsonl", "crashes.jsonl"};

}  // namespace

struct LocalBackend::Writer {
    struct Line {
        Journal journal;
        std::string text;
    };
    struct Lost {
        int count = 0;
        std::string since;
    };

    explicit Writer(fs::path where) : folder(std::move(where)) {}

    /// Writes what waits, in order, until told to stop and nothing waits.
    void Run();
    void Push(Journal journal, std::string text) {
        waitingBytes += text.size();
        waiting.push_back({journal, std::move(text)});
    }
    /// Puts the line telling of lost lines in their place.
    void PushLost(Journal journal) {
        Lost& lost = losses[journal];
        Push(journal, ToText({{"time", lost.since}, {"lost", std::exchange(lost.count, 0)}}));
    }
    bool HasLost() const {
        return std::ranges::any_of(losses, [](const Lost& lost) { return lost.count > 0; });
    }
    bool IsDone() const { return waiting.empty() && inFlight == 0 && !HasLost(); }

    const fs::path folder;
    std::mutex mutex;
    std::condition_variable handedOver;
    std::condition_variable written;
    std::deque<Line> waiting;
    /// Of the lines waiting and those being written.
    std::size_t waitingBytes = 0;
    std::size_t inFlight = 0;
    std::array<Lost, 2> losses;
    bool stopping = false;
    /// The first failure of each run of them, to be told.
    std::vector<std::string> failures;
};

void LocalBackend::Writer::Run() {
    bool failing = false;
    std::unique_lock lock(mutex);
    for (;;) {
        handedOver.wait(lock, [this] { return !waiting.empty() || HasLost() || stopping; });
        if (waiting.empty() && !HasLost()) return;
        // Lines lost while nothing else came are told once the disk has taken what was before them.
        if (waiting.empty()) {
            for (const Journal journal : {kAnalytics, kCrashes}) {
                if (losses[journal].count > 0) PushLost(journal);
            }
        }
        const std::deque<Line> batch = std::exchange(waiting, {});
        inFlight = batch.size();
        lock.unlock();
        std::size_t bytes = 0;
        std::vector<std::string> failed;
        for (const Line& line : batch) {
            bytes += line.text.size();
            try {
                AppendLine(folder / kJournalNames[line.journal], line.text);
                failing = false;
            } catch (const std::system_error& error) {
                if (!std::exchange(failing, true)) failed.emplace_back(error.what());
            }
        }
        lock.lock();
        inFlight = 0;
        waitingBytes -= bytes;
        std::ranges::move(failed, std::back_inserter(failures));
        written.notify_all();
    }
}

LocalBackend::LocalBackend(Setup setup, const platform::Network& network, const platform::Clock& clock,
                           platform::Log& log)
    : _setup(std::move(setup)),
      _network(network),
      _clock(clock),
      _log(log),
      _writer(std::make_shared<Writer>(_setup.dataFolder)),
      _thread([writer = _writer] { writer->Run(); }) {}

LocalBackend::~LocalBackend() {
    if (!_gaveUp) WaitForJournals(std::chrono::steady_clock::time_point::max());
    bool busy = false;
    {
        const std::scoped_lock lock(_writer->mutex);
        _writer->stopping = true;
        busy = !_writer->IsDone();
    }
    _writer->handedOver.notify_one();
    // A thread that the disk holds up owns what it uses, and the process need not wait for it.
    if (busy) {
        _thread.detach();
    } else {
        _thread.join();
    }
}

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
    {
        const std::scoped_lock lock(_writer->mutex);
        Writer::Lost& lost = _writer->losses[journal];
        // Room for the line, and for the one that tells of those lost before it.
        const std::size_t room = line.size() + (lost.count > 0 ? time.size() + 32 : 0);
        if (_writer->waitingBytes + room > kLargestBacklog) {
            if (lost.count++ == 0) lost.since = time;
        } else {
            if (lost.count > 0) _writer->PushLost(journal);
            _writer->Push(journal, std::move(line));
        }
    }
    _writer->handedOver.notify_one();
}

bool LocalBackend::WaitForJournals(std::chrono::steady_clock::time_point deadline) {
    bool done = true;
    {
        std::unique_lock lock(_writer->mutex);
        const auto isDone = [this] { return _writer->IsDone(); };
        if (deadline == std::chrono::steady_clock::time_point::max()) {
            _writer->written.wait(lock, isDone);
        } else {
            done = _writer->written.wait_until(lock, deadline, isDone);
        }
    }
    _gaveUp = !done;
    EndFrame();
    return done;
}

std::size_t LocalBackend::UnwrittenLines() {
    const std::scoped_lock lock(_writer->mutex);
    return _writer->waiting.size() + _writer->inFlight;
}

void LocalBackend::EndFrame() {
    std::vector<std::string> failures;
    {
        const std::scoped_lock lock(_writer->mutex);
        failures.swap(_writer->failures);
    }
    for (const std::string& failure : failures) _log.Write(platform::LogType::Warning, failure);
}

}  // namespace desktop
