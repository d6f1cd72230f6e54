#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <variant>

#include "desktop/disk_writer.h"
#include "desktop/files.h"
#include "desktop/json.h"
#include "desktop/offscreen.h"
#include "desktop/preferences_file.h"
#include "desktop/temp_folder.h"
#include "game/core/constants.h"
#include "game/economy/energy_manager.h"
#include "support/player.h"

namespace {

using game::Constants;
using support::Player;
using support::Save;

constexpr int kLevels = Constants::LevelIds::COUNT;

template <class Work>
double SecondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Draws a frame to the last pixel: the renderer only queues its work until a pixel is asked for.
void Draw(Player& player) {
    benchmark::DoNotOptimize(player.Draw().PixelAt(0, 0));
}

void Load(Player& player, const std::string& scene) {
    player.App().scenes.Load(scene);
    player.Frames();
}

/// The mean time of the frames from the stored shot to just before the win.
double FlightFrameSeconds(Player& player, int level, bool drawn) {
    Load(player, Constants::LevelIds::Of(level));
    player.ShootSolution();
    if (drawn) Draw(player);
    double total = 0;
    double last = 0;
    int frames = -1;
    for (; player.Sees("Ghost"); ++frames) {
        total += last;
        last = SecondsOf([&] {
            player.Frames();
            if (drawn) Draw(player);
        });
    }
    return total / frames;
}

/// Finds the level whose frames take longest, and measures that one.
void BusiestLevelFrame(benchmark::State& state, bool drawn) {
    Player player;
    std::pair<double, int> busiest;
    for (int level = 1; level <= kLevels; ++level) {
        busiest = std::max(busiest, {FlightFrameSeconds(player, level, drawn), level});
    }
    for ([[maybe_unused]] auto iteration : state) {
        state.SetIterationTime(FlightFrameSeconds(player, busiest.second, drawn));
    }
    state.counters["level"] = busiest.second;
}
BENCHMARK_CAPTURE(BusiestLevelFrame, undrawn, false)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BusiestLevelFrame, drawn, true)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// The frame that takes a scene down, builds it anew and runs its first frame.
void BuildScene(benchmark::State& state, const std::string& scene) {
    Player player(Save{}.Cleared(kLevels - 1));
    for ([[maybe_unused]] auto iteration : state) Load(player, scene);
}
BENCHMARK_CAPTURE(BuildScene, last_level, Constants::LevelIds::Of(kLevels))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildScene, level_selection, Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME)
    ->Unit(benchmark::kMillisecond);

/// What the game's loop does after each frame, for a store that saves after the frame.
template <class Store>
void EndFrame(Store& store) {
    if constexpr (requires { store.EndFrame(); }) store.EndFrame();
}

/// Returns once what the store holds is on the disk.
template <class Store>
void SaveNow(Store& store) {
    store.Flush();
    if constexpr (requires { store.WaitUntilSaved({}); }) {
        store.WaitUntilSaved(std::chrono::steady_clock::now() + std::chrono::seconds{10});
    }
}

/// A disk whose syncs take longer, as a slow one's do, and that counts the steps taken on the game's thread.
class SlowDisk final : public desktop::WatchedDisk {
public:
    SlowDisk() : WatchedDisk(Disk::Real()) {}

    std::chrono::milliseconds extra{};
    std::atomic<int> onGameThread = 0;
    const std::thread::id game = std::this_thread::get_id();

private:
    void Before(desktop::DiskStep step, const std::filesystem::path& /*path*/) override {
        if (std::this_thread::get_id() == game) ++onGameThread;
        if (step == desktop::DiskStep::kSync) std::this_thread::sleep_for(extra);
    }
};

/// Puts back what the store held, as a JSON object.
void Restore(platform::Preferences& store, const desktop::Json& values) {
    store.DeleteAll();
    for (const auto& [key, value] : values.items()) {
        if (value.is_number_integer()) store.SetInt(key, value.get<int>());
        if (value.is_number_float()) store.SetFloat(key, value.get<float>());
        if (value.is_string()) store.SetString(key, value.get<std::string>());
    }
}

/// The first win of level 20, which earns two achievements, drawn, against the frames of the same level's flight, with
/// the preferences in a real file. The argument slows each sync by that many milliseconds, as a slow disk would.
void FrameOfAWin(benchmark::State& state) {
    constexpr int kLevel = 20;
    const desktop::TempFolder folder;
    const std::filesystem::path path = folder / "preferences.json";
    support::FakeLog fileLog;
    SlowDisk disk;
    desktop::DiskWriter writer(disk);
    desktop::PreferencesFile file(path, writer, fileLog);
    const Save save;
    for (const auto& [key, value] : save.values) file.SetInt(key, std::get<int>(value));
    Player player(save, [&](Player& started) { started.realPreferences = &file; });
    // Drawn, so that the winner panel's art is cached as after any earlier win.
    for (int level = 1; level < kLevel; ++level) {
        Load(player, Constants::LevelIds::Of(level));
        player.ShootSolution().Await("Winner").Frames(2);
        Draw(player);
    }
    SaveNow(file);
    const desktop::Json before = desktop::ParseObject(desktop::ReadFile(path)).value();
    // As the game's own loop does.
    const auto frame = [&] {
        player.Frames();
        EndFrame(file);
        Draw(player);
    };
    disk.extra = std::chrono::milliseconds{state.range(0)};

    double winSeconds = 0;
    double flightSeconds = 0;
    int flightFrames = 0;
    int steps = 0;
    for ([[maybe_unused]] auto iteration : state) {
        Restore(file, before);
        // As entering the level from its button does.
        game::EnergyManager::Instance().UseEnergy();
        Load(player, Constants::LevelIds::Of(kLevel));
        Draw(player.ShootSolution());
        frame();
        for (;;) {
            const int stepsBefore = disk.onGameThread;
            const double seconds = SecondsOf(frame);
            if (player.Sees("Winner")) {
                steps += disk.onGameThread - stepsBefore;
                state.SetIterationTime(seconds);
                winSeconds += seconds;
                break;
            }
            flightSeconds += seconds;
            ++flightFrames;
        }
        player.Frames(2);
    }
    disk.extra = {};
    const double ordinary = flightSeconds / flightFrames;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ordinary_ms"] = ordinary * 1000;
    state.counters["win_per_ordinary"] = winSeconds / iterations / ordinary;
    state.counters["main_thread_disk_steps"] = steps / iterations;
}
BENCHMARK(FrameOfAWin)
    ->Arg(0)
    ->Arg(20)
    ->ArgName("slower_sync_ms")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

double Megabytes(const std::string& statusField) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != statusField) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// Steadier than the resident size, which wanders by a few megabytes as the allocator takes and returns pages.
double HeapMegabytes() {
    const auto heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

/// Two rounds of every level fill the caches; the thousand loads after them must take no more memory.
void MemoryOverLevelLoads(benchmark::State& state) {
    Player player;
    int loads = 0;
    const auto loadNext = [&] {
        Load(player, Constants::LevelIds::Of(1 + loads++ % kLevels));
        Draw(player);
        player.backend.events.clear();
    };
    while (loads < 2 * kLevels) loadNext();
    const double before = Megabytes("VmRSS:");
    const double heapBefore = HeapMegabytes();
    for ([[maybe_unused]] auto iteration : state) loadNext();
    state.counters["heap_growth_MB"] = HeapMegabytes() - heapBefore;
    state.counters["resident_growth_MB"] = Megabytes("VmRSS:") - before;
    state.counters["peak_MB"] = Megabytes("VmHWM:");
}
BENCHMARK(MemoryOverLevelLoads)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
