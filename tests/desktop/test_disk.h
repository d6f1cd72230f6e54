#pragma once

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/disk_writer.h"
#include "desktop/files.h"

namespace desktop {

/// A deadline that only a disk that doesn't answer misses.
inline std::chrono::steady_clock::time_point Soon() {
    return std::chrono::steady_clock::now() + std::chrono::seconds{10};
}

/// The real disk, whose steps stall, fail or end the process where a test chooses, each before the real step; and that
/// runs `onStep` before each.
class TestDisk final : public WatchedDisk {
public:
    /// A failed step throws what a real one would: `std::system_error`. A kill ends the process at once, as a power cut
    /// would: for a child process.
    enum class Fault { kStall, kFail, kKill };

    TestDisk() : WatchedDisk(Disk::Real()) {}
    ~TestDisk() override { Heal(); }

    /// Each step of that kind on a file of that name stalls until `Heal`, fails, or kills.
    void Break(DiskStep step, std::string name, Fault fault) {
        const std::scoped_lock lock(_mutex);
        _breaks.push_back({step, std::move(name), fault});
    }
    /// The stalled steps go on, and none stalls or fails from now on.
    void Heal() {
        const std::scoped_lock lock(_mutex);
        _breaks.clear();
        _changed.notify_all();
    }
    /// Returns once a step is stalled, or false after 10 s.
    bool AwaitStall() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds{10}, [this] { return _stalled > 0; });
    }

    std::function<void(DiskStep, const std::filesystem::path&)> onStep;

private:
    void Before(DiskStep step, const std::filesystem::path& path) override {
        if (onStep) onStep(step, path);
        std::unique_lock lock(_mutex);
        const auto broken = std::ranges::find_if(
            _breaks, [&](const Breakage& each) { return each.step == step && each.name == path.filename(); });
        if (broken == _breaks.end()) return;
        switch (broken->fault) {
            case Fault::kFail: {
                const char* action = step == DiskStep::kRead ? "read" : step == DiskStep::kOpen ? "open" : "write";
                throw std::system_error(EIO, std::generic_category(),
                                        std::string("cannot ") + action + " " + broken->name);
            }
            case Fault::kKill:
                _exit(0);
            case Fault::kStall:
                break;
        }
        ++_stalled;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _breaks.empty(); });
        --_stalled;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    struct Breakage {
        DiskStep step;
        std::string name;
        Fault fault;
    };
    std::vector<Breakage> _breaks;
    int _stalled = 0;
};

}  // namespace desktop
