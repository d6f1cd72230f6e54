#include "desktop/run.h"

#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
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
/// How long a pause waits for the disk, whatever events bring it: the player may be back at once.
constexpr std::chrono::milliseconds kLongestPauseWait{900};
/// How long a quit waits for the disk, so that it ends within 5 s of the request even when a save is stuck.
constexpr std::chrono::seconds kLongestQuitWait{3};
/// How much longer a quit waits for a save that has begun to rename its file into place, and can't be held back.
constexpr std::chrono::milliseconds kLongestRenameWait{500};

/// The signal that asked the game to quit, or 0.
std::atomic<int> quitSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");
/// The process group that shows the box of a refused start, or 0.
std::atomic<pid_t> refusalBox = 0;
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");

void OnQuitSignal(int number) {
    // The box shows in processes of its own, which end with the game.
    if (const pid_t box = refusalBox; box > 0) kill(-box, SIGTERM);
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

/// Shows a refusal in a box too, as one started from the desktop's menu has nobody reading its standard error. A quit
/// signal ends the box as well.
void ShowRefusal(const char* message) {
    if (quitSignal != 0) return;
    const std::string title = fmt::format("{} can't start", kProductName);
    const auto show = [&] {
        // Shows nothing where there is no display.
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message, nullptr);
    };
    // SDL may show the box from a process of its own, which a signal to the game would not reach: the box gets a
    // process group, which the signal handler ends.
    const pid_t box = fork();
    if (box < 0) return show();
    if (box == 0) {
        setpgid(0, 0);
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, SIG_DFL);
        show();
        _exit(0);
    }
    setpgid(box, box);
    refusalBox = box;
    if (quitSignal != 0) kill(-box, SIGTERM);
    while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) continue;
    refusalBox = 0;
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
    void EndFrame(engine::App& app) {
        const auto stores = Stores();
        for (PreferencesFile* store : stores) store->EndFrame();
        backend.EndFrame();
        TellSaveOutcomes(app, stores);
    }

    /// Before a pause: hands over what was flushed in all the stores at once, so that they save side by side, and
    /// returns once it is on the disk, and the journals are written, or at `deadline`.
    std::vector<SaveWait> SaveAll(engine::App& app, Clock::time_point deadline) {
        const auto stores = Stores();
        auto outcomes = SaveSideBySide(stores, deadline);
        backend.WaitForJournals(deadline);
        TellSaveOutcomes(app, stores);
        return outcomes;
    }

    /// Before the end: saves what was flushed, and what failed to save, but waits no longer than `deadline`; then
    /// abandons what is still under way, so that the log, which hears in one line of it, and the result tell what the
    /// disk holds at the exit. False when anything is not saved.
    bool SaveForTheEnd(engine::App& app, Clock::time_point deadline) {
        const auto stores = Stores();
        auto outcomes = SaveAll(app, deadline);
        std::vector<std::string> unfinished;
        for (std::size_t i = 0; i < stores.size(); ++i) {
            if (outcomes[i] == SaveWait::StillSaving) outcomes[i] = stores[i]->Abandon(deadline + kLongestRenameWait);
            if (outcomes[i] == SaveWait::StillSaving) unfinished.push_back(stores[i]->Path().filename().string());
        }
        if (!unfinished.empty()) {
            log.Write(platform::LogType::Error,
                      fmt::format("quitting without saving {}: the disk did not finish within {} s, and the last "
                                  "finished save stays",
                                  fmt::join(unfinished, ", "), kLongestQuitWait.count()));
        }
        if (const std::size_t lines = backend.UnwrittenLines()) {
            log.Write(platform::LogType::Warning,
                      fmt::format("quitting with {} lines of the journals unwritten: the disk did not take them within "
                                  "{} s",
                                  lines, kLongestQuitWait.count()));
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

/// A pause waits for the disk only once, however many events bring it: losing the focus and being minimised come
/// together.
struct Pause {
    bool underWay = false;
    Clock::time_point deadline;
};

void ReadEvents(Desktop& desktop, engine::App& app, Pause& pause) {
    bool pausing = false;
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
            pausing = pausing || (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                                                    event.window.event == SDL_WINDOWEVENT_MINIMIZED));
        }
        // The player came back since.
        if (!app.IsSuspended()) pause.underWay = false;
    }
    if (!pausing) return;
    // The player may not come back: what the pause saved must be on the disk.
    if (!std::exchange(pause.underWay, true)) pause.deadline = Clock::now() + kLongestPauseWait;
    desktop.SaveAll(app, pause.deadline);
}

void Loop(Desktop& desktop, engine::App& app) {
    auto lastFrame = std::chrono::steady_clock::now();
    Pause pause;
    while (quitSignal == 0 && !app.IsQuitRequested()) {
        ReadEvents(desktop, app, pause);
        const auto now = std::chrono::steady_clock::now();
        app.Frame(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        desktop.EndFrame(app);
        if (desktop.window.IsMinimised()) {
            SDL_WaitEventTimeout(nullptr, kMinimisedFrameMilliseconds);
            continue;
        }
        desktop.window.BeginFrame();
        app.Draw();
        desktop.window.Present(!app.IsMoving());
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
    const auto quit = [&] {
        const Clock::time_point deadline = Clock::now() + kLongestQuitWait;
        app->Quit();
        return desktop->SaveForTheEnd(*app, deadline);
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
