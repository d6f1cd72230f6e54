/*
 * Runs jobs one at a time on a thread of its own, while other threads add them and wait for them.
 * Both sides meet in one shared block, where a mutex guards the queue, the ticket counts and the
 * flags. The worker takes a job from the queue, runs it unlocked, then stores its outcome and
 * raises the count of ended jobs. Closing empties the queue and makes the disk refuse further
 * steps.
 */
#include "desktop/disk_writer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

/// How long the end waits for a job under way that takes no further step.
constexpr std::chrono::milliseconds kLastJobWait{100};

}  // namespace

// Held by the writer and by its thread alike, so that a thread that the destructor leaves behind
// still finds its mutex and flags.
struct DiskWriter::Shared {
    struct Queued {
        Ticket ticket;
        const void* owner;
        Job job;
        bool replaceable;
    };

    /// The disk as the jobs see it. What the quit told must stay true, so a step is refused once the writer is closed:
    /// the one under way lands or not as the disk has it, and the job takes no further step.
    class Refusing final : public WatchedDisk {
    public:
        explicit Refusing(Shared& shared) : WatchedDisk(shared.disk), _shared(shared) {}

    private:
        void Before(DiskStep /*step*/, const std::filesystem::path& path) override { _shared.RefuseOnceClosed(path); }

        Shared& _shared;
    };

    explicit Shared(Disk& on) : disk(on) {}

    void Run();
    void RefuseOnceClosed(const std::filesystem::path& path);

    Disk& disk;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Queued> queue;
    /// The newest ticket, and how many were given.
    Ticket last;
    std::uint64_t given = 0;
    /// The number of the last job that ended.
    std::uint64_t ended = 0;
    bool closed = false;
    bool busy = false;
};

// Takes the mutex itself, so a job must run with it unlocked, or its first step would deadlock.
void DiskWriter::Shared::RefuseOnceClosed(const std::filesystem::path& path) {
    const std::scoped_lock lock(mutex);
    if (closed) {
        throw std::system_error(ECANCELED, std::generic_category(),
                                "the game quit before " + path.string() + " was written");
    }
}

void DiskWriter::Shared::Run() {
    Refusing refusing(*this);
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return closed || !queue.empty(); });
        if (closed) break;
        // Taken out before the lock is let go, so that Add can no longer replace a job that has
        // begun.
        Queued next = std::move(queue.front());
        queue.pop_front();
        busy = true;
        lock.unlock();
        Outcome outcome;
        try {
            next.job(refusing);
        } catch (const std::exception& error) {
            outcome.failure = error.what();
            // An outcome counts as failed by its text, so an empty one would pass for success.
            if (outcome.failure.empty()) outcome.failure = "cannot write to the data folder";
        }
        lock.lock();
        busy = false;
        // A job that was under way at the close leaves its ticket without an outcome, even when it
        // did all its work.
        if (closed) break;
        // Jobs end in ticket order, so one number tells of the earlier ones too: at 3, tickets 1
        // to 3 have ended.
        ended = next.ticket._number;
        *next.ticket._outcome = std::move(outcome);
        changed.notify_all();
    }
    busy = false;
    changed.notify_all();
}

DiskWriter::DiskWriter(Disk& disk)
    : _shared(std::make_shared<Shared>(disk)), _thread([shared = _shared] { shared->Run(); }) {}

DiskWriter::~DiskWriter() {
    Close();
    bool busy = false;
    {
        std::unique_lock lock(_shared->mutex);
        busy = !_shared->changed.wait_for(lock, kLastJobWait, [this] { return !_shared->busy; });
    }
    if (busy) {
        // A thread neither joined nor detached would end the process when destroyed, and joining
        // could wait as long as the disk does.
        _thread.detach();
    } else {
        _thread.join();
    }
}

DiskWriter::Ticket DiskWriter::Add(const void* owner, Job job, bool replaceable) {
    const std::scoped_lock lock(_shared->mutex);
    if (replaceable) {
        for (Shared::Queued& queued : _shared->queue) {
            // The new job keeps the old place and number: with 4 and 5 queued, replacing 4 returns
            // ticket 4, while Last still gives 5.
            if (queued.owner == owner && queued.replaceable) {
                queued.job = std::move(job);
                return queued.ticket;
            }
        }
    }
    Ticket& last = _shared->last;
    last = Ticket{};
    last._number = ++_shared->given;
    last._outcome = std::make_shared<std::optional<Outcome>>();
    _shared->queue.push_back({last, owner, std::move(job), replaceable});
    _shared->changed.notify_all();
    return last;
}

Disk& DiskWriter::Drive() const {
    return _shared->disk;
}

DiskWriter::Ticket DiskWriter::Last() const {
    const std::scoped_lock lock(_shared->mutex);
    return _shared->last;
}

bool DiskWriter::WaitFor(const Ticket& ticket, Clock::time_point deadline) {
    std::unique_lock lock(_shared->mutex);
    // The default ticket's number is 0, so it counts as ended at once, even when nothing was ever
    // queued.
    return _shared->changed.wait_until(lock, deadline, [&] { return _shared->ended >= ticket._number; });
}

std::optional<DiskWriter::Outcome> DiskWriter::OutcomeOf(const Ticket& ticket) const {
    if (!ticket._outcome) return Outcome{};
    const std::scoped_lock lock(_shared->mutex);
    return *ticket._outcome;
}

bool DiskWriter::Close() {
    const std::scoped_lock lock(_shared->mutex);
    _shared->closed = true;
    _shared->queue.clear();
    _shared->changed.notify_all();
    return _shared->busy;
}

}  // namespace desktop
