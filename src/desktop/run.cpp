#include "desktop/run.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "desktop/build_info.h"
#include "desktop/console_log.h"
#include "desktop/events.h"
#include "desktop/folders.h"
#include "desktop/linux_device.h"
#include "desktop/local_backend.h"
#include "desktop/local_games.h"
#include "desktop/local_permission.h"
#include "desktop/mixer_output.h"
#include "desktop/options.h"
#include "desktop/placeholder_ads.h"
#include "desktop/preferences_file.h"
#include "desktop/system_clock.h"
#include "desktop/window.h"
#include "engine/app.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMinimisedFrameMilliseconds = 100;
/// How long losing the focus waits for the disk: the player may be back at once.
constexpr std::chrono::milliseconds kLongestPauseWait{900};
/// How long a quit waits for the disk, so that it ends within 5 s of the request even when a save is stuck.
constexpr std::chrono::seconds kLongestQuitWait{3};

/// The signal that asked the game to quit, or 0.
std::atomic<int> quitSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");

void OnQuitSignal(int number) {
    if (quitSignal.exchange(number) == 0) return;
    // The second asks not to wait for the save.
    signal(number, SIG_DFL);
    raise(number);
}

void HandleSignals() {
    struct sigaction quit {};
    quit.sa_handler = OnQuitSignal;
    quit.sa_flags = SA_RESTART;
    sigemptyset(&quit.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        sigaction(number, nullptr, &before);
        // Started with nohup, the game plays on when its terminal closes.
        if (number == SIGHUP && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &quit, nullptr);
    }
    // A write that fails is reported, and the game plays on. An ignored signal would stay so in the opener.
    for (const int number : {SIGPIPE, SIGXFSZ}) std::signal(number, [](int /*number*/) {});
}

/// A start that was refused before the game could show anything.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Shows a refusal in a box too, as one started from the desktop's menu has nobody reading its standard error.
void ShowRefusal(const char* message) {
    const std::string title = fmt::format("{} can't start", kProductName);
    // Shows nothing where there is no display.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message, nullptr);
}

/// Every service of the desktop.
struct Desktop {
    Desktop(const Options& options, const fs::path& assets, LocalBackend::Values builtIn)
        : data(options.dataFolder ? *options.dataFolder : DataFolder::Default()),
          window(assets),
          audio(assets / "sounds"),
          network(options.network),
          backend({data.Path(), options.remoteConfig, std::move(builtIn)}, network, clock, log),
          games(assets / "services/games_service.json", profile, network, log) {}

    platform::Services Services() {
        return {preferences, clock, log, device, network, backend, ads, games, notifications, audio, window.Surface()};
    }

    std::array<PreferencesFile*, 3> Stores() { return {&preferences, &profile, &permissions}; }

    /// Hands what the frame flushed to the saving threads, without waiting for them.
    void EndFrame() {
        for (PreferencesFile* store : Stores()) store->EndFrame();
    }

    /// Before a pause: hands over what was flushed in all the stores at once, so that they save side by side, and
    /// returns once it is on the disk, or at `deadline`.
    std::array<SaveWait, 3> SaveAll(Clock::time_point deadline) {
        const auto stores = Stores();
        for (PreferencesFile* store : stores) store->BeginSave();
        std::array<SaveWait, 3> outcomes{};
        std::ranges::transform(stores, outcomes.begin(),
                               [deadline](PreferencesFile* store) { return store->WaitForSave(deadline); });
        return outcomes;
    }

    /// Before the end: saves what was flushed, and what failed to save, but waits no longer than `deadline`; the log
    /// hears in one line of those it could not wait for. False when anything is not saved.
    bool SaveForTheEnd(Clock::time_point deadline) {
        const auto stores = Stores();
        const auto outcomes = SaveAll(deadline);
        std::vector<std::string> unfinished;
        for (std::size_t i = 0; i < stores.size(); ++i) {
            if (outcomes[i] == SaveWait::StillSaving) unfinished.push_back(stores[i]->Path().filename().string());
        }
        if (!unfinished.empty()) {
            log.Write(platform::LogType::Error,
                      fmt::format("quitting without saving {}: the disk did not finish within {} s, and the last "
                                  "finished save stays",
                                  fmt::join(unfinished, ", "), kLongestQuitWait.count()));
        }
        return std::ranges::all_of(outcomes, [](SaveWait outcome) { return outcome == SaveWait::Saved; });
    }

    ConsoleLog log;
    DataFolder data;
    Window window;
    MixerOutput audio;
    PreferencesFile preferences{data.Path() / "preferences.json", log};
    PreferencesFile profile{data.Path() / "games_profile.json", log};
    PreferencesFile permissions{data.Path() / "permissions.json", log};
    SystemClock clock;
    LinuxDevice device{log};
    MachineNetwork network;
    LocalBackend backend;
    PlaceholderAds ads{network};
    LocalGames games;
    LocalPermission notifications{permissions, log};
};

void ReadEvents(Desktop& desktop, engine::App& app) {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_AUDIODEVICEADDED || event.type == SDL_AUDIODEVICEREMOVED) {
            if (event.adevice.iscapture) continue;
            // SDL tells of a removal only for the device that is open.
            if (event.type == SDL_AUDIODEVICEREMOVED) desktop.audio.Close();
            desktop.audio.Open();
            app.Guard([&app] { app.audioConfigurationChanged.Raise(true); });
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            desktop.window.DropTextures();
        } else {
            Deliver(event, desktop.window.Size(), app);
            // The player may not come back: what the pause saved must be on the disk.
            if (event.type == SDL_WINDOWEVENT &&
                (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
                desktop.SaveAll(Clock::now() + kLongestPauseWait);
            }
        }
    }
}

void Loop(Desktop& desktop, engine::App& app) {
    auto lastFrame = std::chrono::steady_clock::now();
    while (quitSignal == 0 && !app.IsQuitRequested()) {
        ReadEvents(desktop, app);
        const auto now = std::chrono::steady_clock::now();
        app.Frame(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        desktop.EndFrame();
        if (desktop.window.IsMinimised()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedFrameMilliseconds);
            continue;
        }
        desktop.window.BeginFrame();
        app.Draw();
        desktop.window.Present();
    }
}

/// False when the quit could not save.
bool Play(const Options& options, const Game& game) {
    std::optional<Desktop> desktop;
    std::optional<engine::App> app;
    try {
        const fs::path assets = FindAssets(fs::read_symlink("/proc/self/exe").parent_path());
        desktop.emplace(options, assets, game.builtInRemoteValues());
        app.emplace(desktop->Services(), game.buildList(assets), std::random_device{}());
    } catch (const std::exception& error) {
        throw Refusal(error.what());
    }
    RaiseSaveFailures(*app, desktop->Stores());
    const auto quit = [&] {
        const Clock::time_point deadline = Clock::now() + kLongestQuitWait;
        app->Quit();
        return desktop->SaveForTheEnd(deadline);
    };
    try {
        Loop(*desktop, *app);
    } catch (const std::exception& error) {
        desktop->backend.RecordUncaughtException(error.what());
        quit();
        throw;
    }
    return quit();
}

}  // namespace

int Run(std::span<const char* const> arguments, const Game& game) {
    HandleSignals();
    try {
        const auto options = ParseOptions(arguments, std::cout);
        return !options || Play(*options, game) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const Refusal& error) {
        std::cerr << kProgramName << ": " << error.what() << '\n' << std::flush;
        ShowRefusal(error.what());
        return EXIT_FAILURE;
    } catch (const std::exception& error) {
        std::cerr << kProgramName << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

}  // namespace desktop
