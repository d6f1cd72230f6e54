#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/disk_writer.h"

namespace desktop {

/// A deadline that only a disk that doesn't answer misses.
inline std::chrono::steady_clock::time_point Soon() {
    return std::chrono::steady_clock::now() + std::chrono::seconds{10};
}

/// A disk that stalls or fails at the steps a test chooses, and runs `onStep` before each.
class TestDisk final : public Disk {
public:
    enum class Fault { kStall, kFail };

    ~TestDisk() override { Heal(); }

    /// Each step of that kind on a file of that name stalls until `Heal`, or fails.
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

    void Before(DiskStep step, const std::filesystem::path& path) override {
        if (onStep) onStep(step, path);
        std::unique_lock lock(_mutex);
        const auto broken = std::ranges::find_if(
            _breaks, [&](const Breakage& each) { return each.step == step && each.name == path.filename(); });
        if (broken == _breaks.end()) return;
        if (broken->fault == Fault::kFail) {
            throw std::system_error(ENOSPC, std::generic_category(), "cannot write " + broken->name);
        }
        ++_stalled;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _breaks.empty(); });
        --_stalled;
    }

    std::function<void(DiskStep, const std::filesystem::path&)> onStep;

private:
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
