#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/log.h"
#include "platform/network.h"

namespace desktop {

/// A back end that never leaves the machine: the configuration comes from a file or from the built-in values, and
/// events and reports go to analytics.jsonl and crashes.jsonl.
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

    LocalBackend(Setup setup, const platform::Network& network, const platform::Clock& clock, platform::Log& log)
        : _setup(std::move(setup)), _network(network), _clock(clock), _log(log) {}

    void CheckDependencies(std::function<void(platform::DependencyStatus)> done) override;
    void Fetch(std::function<void(platform::FetchResult)> done) override;
    void Activate(std::function<void()> done) override;
    std::string GetValue(std::string_view key) const override;

    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override;
    void RecordException(std::string_view message) override { RecordCrash(message, false); }
    void RecordUncaughtException(std::string_view message) override { RecordCrash(message, _uncaughtAreFatal); }
    void ReportUncaughtExceptionsAsFatal() override { _uncaughtAreFatal = true; }

private:
    bool TryFetch();
    void RecordCrash(std::string_view message, bool fatal);
    /// A line that can't be written is lost: the game plays on without its journals.
    void Append(const char* journal, const std::string& line);

    Setup _setup;
    const platform::Network& _network;
    const platform::Clock& _clock;
    platform::Log& _log;
    Values _fetched;
    Values _active;
    bool _uncaughtAreFatal = false;
    bool _journalsFail = false;
};

}  // namespace desktop
