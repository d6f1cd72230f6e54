#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "desktop/files.h"

namespace desktop {

/// The one thread that changes the data folder. It takes every job in order, and gives each a ticket, so that a pause
/// or a quit can wait for what was handed over until one deadline, and a disk that doesn't answer holds up no game.
class DiskWriter {
public:
    /// Takes its steps on the disk that it is given, which refuses each of them once the writer is closed. Throws what
    /// fails.
    using Job = std::function<void(Disk& disk)>;
    /// How a job ended: what failed, or nothing when it did all its work.
    struct Outcome {
        std::string failure;

        bool Failed() const { return !failure.empty(); }
    };

    /// A job's place in the order. The default one stands for no job, which has ended.
    class Ticket {
    public:
        Ticket() = default;

        friend bool operator==(const Ticket& a, const Ticket& b) { return a._number == b._number; }

    private:
        friend class DiskWriter;

        std::uint64_t _number = 0;
        /// Set by the writer when the job ends, under its lock.
        std::shared_ptr<std::optional<Outcome>> _outcome;
    };

    explicit DiskWriter(Disk& disk = Disk::Real());
    DiskWriter(const DiskWriter&) = delete;
    DiskWriter& operator=(const DiskWriter&) = delete;
    /// Closes, and waits a moment for a job under way. One that the disk holds up longer goes on alone, and ends with
    /// the process: it owns what it uses.
    ~DiskWriter();

    /// Queues `owner`'s job, or, when `replaceable`, puts it in the place of the owner's replaceable job that has not
    /// begun, whose ticket it then takes.
    Ticket Add(const void* owner, Job job, bool replaceable = false);
    /// The disk that the jobs are given, without the refusal: for what the game reads and mends before it plays.
    Disk& Drive() const;
    /// The newest ticket given.
    Ticket Last() const;
    /// Returns true once the job of `ticket` and all before it have ended, or false at `deadline`.
    bool WaitFor(const Ticket& ticket, std::chrono::steady_clock::time_point deadline);
    /// How the job of `ticket` ended; none until it has.
    std::optional<Outcome> OutcomeOf(const Ticket& ticket) const;
    /// For the end: from now on no job begins, the one under way takes no further step, and none counts as ended, so
    /// that what the tickets tell is what the disk keeps. True when a job is under way: the step it is in may yet
    /// change the disk, until the process ends.
    bool Close();

private:
    struct Shared;

    std::shared_ptr<Shared> _shared;
    std::thread _thread;
};

}  // namespace desktop
