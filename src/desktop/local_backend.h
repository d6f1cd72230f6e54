#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/network.h"

namespace desktop {

/// A back end that never leaves the machine: the configuration comes from a file or from the built-in values, and
/// events and reports go to analytics.jsonl and crashes.jsonl.
///
/// The journals are written in order by a thread of their own, so that a disk that doesn't answer can't hold up the
/// game. What waits for it is bounded; a line that finds no room is lost, and the journal it was meant for then gets a
/// line with the time of the first lost and how many were lost, in their place. All else happens on the thread that
/// uses the back end, which also hears of failed writes in the log.
class LocalBackend final : public platform::Backend {
public:
    using Values = std::map<std::string, std::string>;

    struct Setup {
        std::filesystem::path dataFolder;
        /// A JSON object by remote key, each value a document or its text. Without one, `builtIn` is served.
        std::optional<std::filesystem::path> configFile;
        Values builtIn;
    };

    /// A journal that would outgrow this is renamed to `NAME.previous`, in place of the last one.
    static constexpr std::uintmax_t kLargestJournal = std::uintmax_t{512} << 10;
    /// The most bytes of lines that wait to be written.
    static constexpr std::size_t kLargestBacklog = std::size_t{256} << 10;

    LocalBackend(Setup setup, const platform::Network& network, const platform::Clock& clock, platform::Log& log);
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;
    /// Waits until every line is written, unless a bounded wait ran out: a write still under way then goes on without
    /// the back end, and ends when the disk answers or with the process.
    ~LocalBackend() override;

    void CheckDependencies(std::function<void(platform::DependencyStatus)> done) override;
    void Fetch(std::function<void(platform::FetchResult)> done) override;
    void Activate(std::function<void()> done) override;
    std::string GetValue(std::string_view key) const override;

    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override;
    void RecordException(std::string_view message) override { RecordCrash(message, false); }
    void RecordUncaughtException(std::string_view message) override { RecordCrash(message, _uncaughtAreFatal); }
    void ReportUncaughtExceptionsAsFatal() override { _uncaughtAreFatal = true; }

    /// Returns once every line so far is written, or has failed to be; false at `deadline` if not.
    bool WaitForJournals(std::chrono::steady_clock::time_point deadline);
    /// The lines that wait to be written, or are being written.
    std::size_t UnwrittenLines();
    /// Tells the log of the writes that failed since: the first of a run of failures.
    void EndFrame();

private:
    enum Journal : std::size_t { kAnalytics, kCrashes };
    /// What the writing thread shares with the back end, and owns with it, so that it may outlive the back end.
    struct Writer;

    bool TryFetch();
    void RecordCrash(std::string_view message, bool fatal);
    /// A line that can't be written is lost: the game plays on without its journals.
    void Append(Journal journal, const std::string& time, std::string line);

    Setup _setup;
    const platform::Network& _network;
    const platform::Clock& _clock;
    platform::Log& _log;
    Values _fetched;
    Values _active;
    bool _uncaughtAreFatal = false;
    /// A bounded wait for the journals ran out.
    bool _gaveUp = false;
    std::shared_ptr<Writer> _writer;
    std::thread _thread;
};

}  // namespace desktop
