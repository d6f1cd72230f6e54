#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "desktop/disk_writer.h"
#include "platform/backend.h"
#include "platform/log.h"
#include "platform/network.h"

namespace desktop {

/// A back end that never leaves the machine: the configuration comes from a file or from the built-in values, and
/// events and reports go to analytics.jsonl and crashes.jsonl.
///
/// The journals are written in order by the data folder's writer, so that a disk that doesn't answer can't hold up the
/// game. What waits for it is bounded; a line that finds no room, or whose write fails, is lost, and the journal it was
/// meant for then gets a line with the time of the first lost and how many were lost, in their place, once the disk
/// takes lines again. All else happens on the thread that uses the back end, which also hears of failed writes in the
/// log: the first of each run of them.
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

    LocalBackend(Setup setup, DiskWriter& writer, const platform::Network& network, const platform::Clock& clock,
                 platform::Log& log);

    void CheckDependencies(std::function<void(platform::DependencyStatus)> done) override;
    void Fetch(std::function<void(platform::FetchResult)> done) override;
    void Activate(std::function<void()> done) override;
    std::string GetValue(std::string_view key) const override;

    void LogEvent(std::string_view name, const std::vector<platform::EventParameter>& parameters) override;
    void RecordException(std::string_view message) override { RecordCrash(message, false); }
    void RecordUncaughtException(std::string_view message) override { RecordCrash(message, _uncaughtAreFatal); }
    void ReportUncaughtExceptionsAsFatal() override { _uncaughtAreFatal = true; }

    /// For a pause or a quit: hands over a line in place of those lost, for each journal that lost some, whether or not
    /// the disk takes lines now.
    void TellLost();
    /// `TellLost`, then returns once every line so far is written, or has failed to be; false at `deadline` if not.
    bool WaitForJournals(std::chrono::steady_clock::time_point deadline);
    /// The lines that are not in the journals, and may yet be: those waiting and those lost.
    std::size_t UnwrittenLines() const;
    /// For the end, after the last wait for the writer and its `EndFrame`: tells the log in one line of the lines that
    /// are not in the journals, and whether their writes failed or the disk did not take them within `waited`.
    void TellUnwritten(std::chrono::seconds waited);
    /// To be called at the end of every frame, and after a wait for the writer: takes the outcomes of the writes.
    void EndFrame();

private:
    enum Journal : std::size_t { kAnalytics, kCrashes };
    struct Lost {
        int count = 0;
        std::string since;
    };
    /// A line handed to the writer. One that tells of lost lines carries their count.
    struct Pending {
        DiskWriter::Ticket ticket;
        Journal journal;
        std::size_t bytes;
        Lost lost;
    };

    bool TryFetch();
    void RecordCrash(std::string_view message, bool fatal);
    /// A line that can't be written is lost: the game plays on without its journals.
    void Append(Journal journal, const std::string& time, std::string line);
    void Push(Journal journal, std::string line, Lost lost);
    /// Hands over the line that tells of the journal's lost lines.
    void PushLost(Journal journal);

    Setup _setup;
    const platform::Network& _network;
    const platform::Clock& _clock;
    platform::Log& _log;
    Values _fetched;
    Values _active;
    bool _uncaughtAreFatal = false;
    DiskWriter& _writer;
    std::deque<Pending> _pending;
    std::size_t _pendingBytes = 0;
    std::array<Lost, 2> _lost;
    /// The last write that ended failed.
    bool _failing = false;
};

}  // namespace desktop
