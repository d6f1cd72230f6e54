#include "desktop/run.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <utility>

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

constexpr int kMinimisedFrameMilliseconds = 100;

volatile std::sig_atomic_t quitSignalled = 0;

void HandleSignals() {
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, [](int /*number*/) { quitSignalled = 1; });
    // A write that fails is reported, and the game plays on. An ignored signal would stay so in the opener.
    for (const int number : {SIGPIPE, SIGXFSZ}) std::signal(number, [](int /*number*/) {});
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

    /// Hands what the frame flushed to the saving threads, without waiting for them.
    void EndFrame() {
        for (PreferencesFile* store : {&preferences, &profile, &permissions}) store->EndFrame();
    }

    /// Before a pause or the end: returns once what was flushed is on the disk.
    void WaitUntilSaved() {
        for (PreferencesFile* store : {&preferences, &profile, &permissions}) store->WaitUntilSaved();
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
                desktop.WaitUntilSaved();
            }
        }
    }
}

void Loop(Desktop& desktop, engine::App& app) {
    auto lastFrame = std::chrono::steady_clock::now();
    while (!quitSignalled && !app.IsQuitRequested()) {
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

void Play(const Options& options, const Game& game) {
    const fs::path assets = FindAssets(fs::read_symlink("/proc/self/exe").parent_path());
    Desktop desktop(options, assets, game.builtInRemoteValues());
    engine::App app(desktop.Services(), game.buildList(assets), std::random_device{}());
    const auto quit = [&] {
        app.Quit();
        desktop.WaitUntilSaved();
    };
    try {
        Loop(desktop, app);
    } catch (const std::exception& error) {
        desktop.backend.RecordUncaughtException(error.what());
        quit();
        throw;
    }
    quit();
}

}  // namespace

int Run(std::span<const char* const> arguments, const Game& game) {
    HandleSignals();
    try {
        if (const auto options = ParseOptions(arguments, std::cout)) Play(*options, game);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << kProgramName << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}

}  // namespace desktop
