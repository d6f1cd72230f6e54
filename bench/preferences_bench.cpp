#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "desktop/disk_writer.h"
#include "desktop/preferences_file.h"
#include "desktop/temp_folder.h"
#include "support/fake_services.h"

namespace {

/// A preferences file of about the size of the game's own, with `extra` keys more, as another tool might leave.
void WriteManyKeys(const std::filesystem::path& file, std::int64_t extra) {
    std::string text = fmt::format("{{\n \"allGameData\": \"{}\",\n \"CollectedCoins\": 0", std::string(40000, 'x'));
    for (std::int64_t key = 0; key < extra; ++key) text += fmt::format(",\n \"Key{:06}\": {}", key, key);
    std::ofstream(file) << text << "\n}\n";
}

/// Opening the file, as the start-up does.
void OpenPreferences(benchmark::State& state) {
    const desktop::TempFolder folder;
    const std::filesystem::path file = folder / "preferences.json";
    WriteManyKeys(file, state.range(0));
    desktop::DiskWriter writer;
    support::FakeLog log;
    for ([[maybe_unused]] auto iteration : state) {
        benchmark::DoNotOptimize(desktop::PreferencesFile(file, writer, log).GetInt("CollectedCoins", -1));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(OpenPreferences)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

/// A change saved and waited for, as a pause does: the text made and written, synced and renamed into place.
void SavePreferences(benchmark::State& state) {
    const desktop::TempFolder folder;
    const std::filesystem::path file = folder / "preferences.json";
    WriteManyKeys(file, state.range(0));
    desktop::DiskWriter writer;
    support::FakeLog log;
    desktop::PreferencesFile store(file, writer, log);
    int coins = 0;
    for ([[maybe_unused]] auto iteration : state) {
        store.SetInt("CollectedCoins", ++coins);
        store.Flush();
        const auto saved = store.WaitUntilSaved(std::chrono::steady_clock::now() + std::chrono::minutes{1});
        if (saved != desktop::SaveWait::Saved) state.SkipWithError("the save did not end as saved");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SavePreferences)->RangeMultiplier(10)->Range(1000, 100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
