#include "desktop/run.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <iostream>
#include <optional>
#include <random>
#include <ratio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "desktop/build_info.h"
#include "desktop/console_log.h"
#include "desktop/disk_writer.h"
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
#include "desktop/svg.h"
#include "desktop/system_clock.h"
#include "desktop/window.h"
#include "engine/app.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kMinimisedFrameMilliseconds = 100;
/// How long a pause waits for the disk: the player may be back at once.
constexpr std::chrono::milliseconds kLongestPauseWait{900};
/// How long a quit waits for the disk, counted from the request, so that it ends within 5 s of it even when a save is
/// stuck.
constexpr std::chrono::seconds kLongestQuitWait{3};
/// When SIGALRM ends a quit that something else holds up, counted from the request: well after the quit's own end.
constexpr unsigned kLastResortSeconds = 4;
/// Shows the box of a refused start, in a fresh run of the program.
constexpr std::string_view kShowRefusalOption = "--show-refusal";

/// The signal that asked the game to quit, or 0.
std::atomic<int> quitSignal = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");
/// When the quit was first asked for, on the steady clock; 0 before.
std::atomic<Clock::rep> quitRequestedAt = 0;
static_assert(std::atomic<Clock::rep>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");
static_assert(std::is_same_v<Clock::period, std::nano>,
              "the handler reads the steady clock's own clock, in nanoseconds");
/// Whether the last resort is armed: it is armed once, at the first request, as `alarm` rounds what it gives back.
std::atomic<bool> lastResortArmed = false;
/// The line that the last resort writes, prepared beforehand, as a signal handler may not format.
std::atomic<const std::string*> lastWords = nullptr;
static_assert(std::atomic<const std::string*>::is_always_lock_free,
              "a signal handler may touch only a lock-free atomic");
/// The process group that shows the box of a refused start, or 0.
std::atomic<pid_t> refusalBox = 0;
static_assert(std::atomic<pid_t>::is_always_lock_free, "a signal handler may touch only a lock-free atomic");

/// Notes the moment of the first request to quit, and arms the last resort one fixed time after it. Async-signal-safe.
void NoteQuitRequest() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    Clock::rep none = 0;
    quitRequestedAt.compare_exchange_strong(none, Clock::rep{now.tv_sec} * 1'000'000'000 + now.tv_nsec);
    if (!lastResortArmed.exchange(true)) alarm(kLastResortSeconds);
}

/// The deadline of the quit's wait for the disk.
Clock::time_point QuitDeadline() {
    return Clock::time_point{Clock::duration{quitRequestedAt.load()}} + kLongestQuitWait;
}

/// What the last resort says, in one line, if it comes now.
void PrepareLastWords(const std::string& line) {
    // Every line stays, as the handler may be reading the one before; a run prepares a handful.
    static auto* const kept = new std::deque<std::string>;
    lastWords = &kept->emplace_back(fmt::format("{}\n", line));
}

/// The quit's last resort: says what is not saved and exits as a quit that can't save does.
void OnLastResort(int /*number*/) {
    // Only a quit arms it.
    if (quitRequestedAt == 0) return;
    if (const std::string* line = lastWords) {
        // Nothing is left to tell of a write that fails.
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line->data(), line->size());
    }
    _exit(EXIT_FAILURE);
}

void OnQuitSignal(int number) {
    // The box shows in processes of its own, which end with the game.
    if (const pid_t box = refusalBox; box > 0) kill(-box, SIGTERM);
    if (quitSignal.exchange(number) == 0) return NoteQuitRequest();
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
    // The last resort holds whatever the game was started with: SIGALRM ignored or blocked, or an alarm running.
    PrepareLastWords(
        fmt::format("quitting before the start ended: it did not end within {} s of the request, and "
                    "the saved game stays as it was",
                    kLastResortSeconds));
    struct sigaction lastResort {};
    lastResort.sa_handler = OnLastResort;
    sigemptyset(&lastResort.sa_mask);
    sigaction(SIGALRM, &lastResort, nullptr);
    alarm(0);
    sigset_t alarms{};
    sigemptyset(&alarms);
    sigaddset(&alarms, SIGALRM);
    pthread_sigmask(SIG_UNBLOCK, &alarms, nullptr);
}

/// A start that was refused before the game could show anything.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Shows a refusal in a box too, as one started from the desktop's menu has nobody reading its standard error. The box
/// is a fresh run of the program, in a process group of its own that a quit signal to the game ends.
void ShowRefusal(const char* message) {
    if (quitSignal != 0) return;
    posix_spawnattr_t attributes{};
    posix_spawnattr_init(&attributes);
    sigset_t defaults{};
    sigemptyset(&defaults);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&defaults, number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
    std::string name(kProgramName);
    std::string option(kShowRefusalOption);
    std::string text(message);
    std::array<char*, 4> arguments{name.data(), option.data(), text.data(), nullptr};
    pid_t box = 0;
    const int failed = posix_spawn(&box, "/proc/self/exe", nullptr, &attributes, arguments.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) return;
    refusalBox = box;
    // A signal that came before the box was known.
    if (quitSignal != 0) kill(-box, SIGTERM);
    while (waitpid(box, nullptr, 0) < 0 && errno == EINTR) continue;
    refusalBox = 0;
}

/// Every service of the desktop.
struct Desktop {
    Desktop(const Options& options, const fs::path& assets, LocalBackend::Values builtIn, Disk& disk)
        : data(options.dataFolder ? *options.dataFolder : DataFolder::Default(), disk),
          window(assets, SvgRasters::DefaultFolder()),
          writer(disk),
          audio(assets / "sounds"),
          network(options.network),
          backend({data.Path(), options.remoteConfig, std::move(builtIn)}, writer, network, clock, log),
          games(assets / "services/games_service.json", profile, network, log) {}

    platform::Services Services() {
        return {preferences, clock, log, device, network, backend, ads, games, notifications, audio, window.Surface()};
    }

    std::array<PreferencesFile*, 3> Stores() { return {&preferences, &profile, &permissions}; }

    /// Hands what the frame flushed to the writer without waiting for it, takes the outcomes of what it wrote, and
    /// tells the app what of the player's data the disk doesn't hold.
    void EndFrame(engine::App& app) {
        const auto now = Clock::now();
        for (PreferencesFile* store : Stores()) store->EndFrame(now);
        backend.EndFrame();
        unsigned notOnDisk = 0;
        unsigned failing = 0;
        for (const auto& [store, kind] : {std::pair{&preferences, engine::kProgress},
                                          {&permissions, engine::kNotificationAnswer},
                                          {&profile, engine::kSignIn}}) {
            if (!store->IsInPlace()) notOnDisk |= kind;
            if (store->IsFailing(now)) failing |= kind;
        }
        app.SetSaves(notOnDisk, failing);
    }

    /// Hands over all that waits to be saved, and waits for the writer until `deadline`, the line that tells of journal
    /// lines that failed in the wait included.
    void WaitForTheDisk(Clock::time_point deadline) {
        for (PreferencesFile* store : Stores()) store->HandOverUnsaved();
        backend.WaitForJournals(deadline);
        writer.WaitFor(writer.Last(), deadline);
    }

    /// At the end, once the app is gone: saves what was flushed, and what failed to save, but waits no longer than
    /// `deadline`; then closes the writer, so that the log, which hears in one line of each store that the disk does
    /// not hold, and the result tell what the disk keeps. False when anything is not saved. The process must end once
    /// this returns: a step that the disk holds up would land if it lived on.
    bool SaveForTheEnd(Clock::time_point deadline) {
        WaitForTheDisk(deadline);
        writer.Close();
        std::vector<std::string> unfinished;
        std::vector<std::string> failed;
        for (PreferencesFile* store : Stores()) {
            store->EndFrame();
            if (store->IsInPlace()) continue;
            const bool saving = store->State() == SaveWait::StillSaving;
            (saving ? unfinished : failed).push_back(store->Path().filename().string());
        }
        backend.EndFrame();
        if (!unfinished.empty()) {
            log.Write(platform::LogType::Error,
                      fmt::format("quitting without saving {}: the disk did not finish within {} s, and the last "
                                  "finished save stays",
                                  fmt::join(unfinished, ", "), kLongestQuitWait.count()));
        }
        if (!failed.empty()) {
            log.Write(platform::LogType::Error,
                      fmt::format("quitting without saving {}: the last save failed, and the last good save stays",
                                  fmt::join(failed, ", ")));
        }
        backend.TellUnwritten(kLongestQuitWait);
        return unfinished.empty() && failed.empty();
    }

    ConsoleLog log;
    DataFolder data;
    // SDL starts sooner while no other thread of the game runs.
    Window window;
    DiskWriter writer;
    MixerOutput audio;
    PreferencesFile preferences{data.Path() / "preferences.json", writer, log};
    PreferencesFile profile{data.Path() / "games_profile.json", writer, log};
    PreferencesFile permissions{data.Path() / "permissions.json", writer, log};
    SystemClock clock;
    LinuxDevice device{log};
    MachineNetwork network;
    LocalBackend backend;
    PlaceholderAds ads{network};
    LocalGames games;
    LocalPermission notifications{permissions, log};
};

void ReadEvents(Desktop& desktop, engine::App& app) {
    const bool wasAway = app.IsSuspended();
    for (SDL_Event event; desktop.window.PollEvent(event);) {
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
        }
    }
    // The player may not come back: what the pause saved must be on the disk. Losing the focus and being minimised
    // come together, and are one pause. A quit that comes with them waits for the disk itself, from its request on.
    if (!wasAway && app.IsSuspended() && quitSignal == 0 && !app.IsQuitRequested()) {
        desktop.WaitForTheDisk(Clock::now() + kLongestPauseWait);
        desktop.EndFrame(app);
    }
}

void Loop(Desktop& desktop, engine::App& app) {
    auto lastFrame = std::chrono::steady_clock::now();
    while (quitSignal == 0 && !app.IsQuitRequested()) {
        ReadEvents(desktop, app);
        const auto now = std::chrono::steady_clock::now();
        app.Frame(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        desktop.EndFrame(app);
        if (desktop.window.IsMinimised()) {
            desktop.window.AwaitEvent(std::chrono::milliseconds{kMinimisedFrameMilliseconds});
            continue;
        }
        desktop.window.BeginFrame();
        app.Draw();
        desktop.window.PresentAndWait(app);
    }
}

/// Says in one line what of the player's data is not saved, should the last resort end the quit now.
void PrepareLastWords(Desktop& desktop) {
    std::vector<std::string> unsaved;
    for (PreferencesFile* store : desktop.Stores()) {
        store->EndFrame();
        if (!store->IsInPlace()) unsaved.push_back(store->Path().filename().string());
    }
    if (unsaved.empty()) {
        return PrepareLastWords(
            fmt::format("quitting with everything saved, though the end took over {} s", kLastResortSeconds));
    }
    PrepareLastWords(
        fmt::format("quitting without saving {}: the game did not end within {} s of the request, and "
                    "the last finished save stays",
                    fmt::join(unsaved, ", "), kLastResortSeconds));
}

/// Ends the process as soon as the quit has told what the disk keeps, with 1 when anything is not saved. Taking down
/// the window, the sound and their threads would change nothing on the disk, and takes long on a busy machine.
[[noreturn]] void End(bool saved) {
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(saved ? EXIT_SUCCESS : EXIT_FAILURE);
}

[[noreturn]] void Play(const Options& options, const Game& game, Disk& disk) {
    std::optional<Desktop> desktop;
    std::optional<engine::App> app;
    try {
        const fs::path assets = FindAssets(fs::read_symlink("/proc/self/exe").parent_path());
        desktop.emplace(options, assets, game.builtInRemoteValues(), disk);
        app.emplace(desktop->Services(), game.buildList(assets), std::random_device{}());
    } catch (const std::exception& error) {
        throw Refusal(error.what());
    }
    PrepareLastWords(
        fmt::format("quitting without saving what changed in play: the game did not end within {} s of "
                    "the request, and the last finished save stays",
                    kLastResortSeconds));
    // False when the quit could not save.
    const auto quit = [&] {
        // The app's own request is heard here, at the end of its frame.
        NoteQuitRequest();
        const Clock::time_point deadline = QuitDeadline();
        app->Quit();
        // What the app writes as it goes, such as the last lines of the journals, is saved with the rest.
        app.reset();
        PrepareLastWords(*desktop);
        return desktop->SaveForTheEnd(deadline);
    };
    try {
        Loop(*desktop, *app);
    } catch (const std::exception& error) {
        desktop->backend.RecordUncaughtException(error.what());
        quit();
        std::cerr << kProgramName << ": " << error.what() << '\n';
        End(false);
    }
    End(quit());
}

}  // namespace

int Run(std::span<const char* const> arguments, const Game& game, Disk& disk) {
    if (arguments.size() == 3 && arguments[1] == kShowRefusalOption) {
        // Shows nothing where there is no display.
        const std::string title = fmt::format("{} can't start", kProductName);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), arguments[2], nullptr);
        return EXIT_SUCCESS;
    }
    HandleSignals();
    try {
        const auto options = ParseOptions(arguments, std::cout);
        if (options) Play(*options, game, disk);
        return EXIT_SUCCESS;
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
