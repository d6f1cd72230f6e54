#include <fmt/format.h>
#include <gmock/gmock.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop/run.h"
#include "desktop/sdl.h"
#include "engine/app.h"
#include "engine/object.h"
#include "temp_folder.h"
#include "test_disk.h"

// Each test plays the real game's desktop in a process of its own, as a quit ends the process: SIGTERM, SIGALRM and
// the exit code are the process's.
namespace desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::ExitedWithCode;

/// What a test does in the game it plays: in each frame, as the game pauses, and as the app is taken down.
struct Hooks {
    std::function<void(engine::App&)> frame;
    std::function<void(engine::App&)> pause;
    std::function<void(engine::App&)> teardown;
};

class Probe final : public engine::Component {
public:
    explicit Probe(const Hooks& hooks) : _hooks(hooks) {}

private:
    void OnFrame() override { Call(_hooks.frame); }
    void OnAppPause(bool paused) override {
        if (paused) Call(_hooks.pause);
    }
    void OnDestroy() override { Call(_hooks.teardown); }

    static void Call(const std::function<void(engine::App&)>& hook) {
        if (hook) hook(engine::App::Current());
    }

    const Hooks& _hooks;
};

enum class Alarm { kDefault, kIgnored, kBlocked };

/// As the launcher may leave SIGALRM.
void StartWith(Alarm alarm) {
    if (alarm == Alarm::kIgnored) signal(SIGALRM, SIG_IGN);
    if (alarm == Alarm::kBlocked) {
        sigset_t alarms{};
        sigemptyset(&alarms);
        sigaddset(&alarms, SIGALRM);
        pthread_sigmask(SIG_BLOCK, &alarms, nullptr);
    }
}

/// Plays a game of one scene, in which `hooks` act, on the data folder `folder` of `disk`, and ends with its exit code.
/// `buildList` runs during the start, before the hooks.
[[noreturn]] void Play(const fs::path& folder, const Hooks& hooks, Disk& disk,
                       const std::function<void()>& buildList = {}) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string path = folder.string();
    const std::array<const char*, 3> arguments{"mire-lantern", "--data-dir", path.c_str()};
    const Game game{[&](const fs::path& /*assets*/) {
                        if (buildList) buildList();
                        return std::vector<engine::SceneDefinition>{
                            {"Probe", [&](engine::Object& root) { root.AddChild("Probe").Add<Probe>(hooks); }}};
                    },
                    [] { return std::map<std::string, std::string>{}; }};
    std::exit(Run(arguments, game, disk));
}

void Quit(int number) {
    kill(getpid(), number);
}

std::string Contents(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

/// The last resort's line, as the game's start has prepared it.
constexpr const char* kHeldStart =
    "^quitting before the start ended: it did not end within 4 s of the request, and the saved game stays as it "
    "was\n$";
constexpr const char* kHeldPlay =
    "quitting without saving what changed in play: the game did not end within 4 s of the request, and the last "
    "finished save stays\n$";

TEST(Quit, ASignalDuringAHeldStartEndsTheGameByItsOwnHandWhateverItWasStartedWith) {
    for (const Alarm alarm : {Alarm::kDefault, Alarm::kIgnored, Alarm::kBlocked}) {
        TempFolder folder;
        EXPECT_EXIT(
            {
                StartWith(alarm);
                // The start is held, as by a disk that doesn't answer, from the request on.
                Play(folder.path, {}, Disk::Real(), [] {
                    Quit(SIGTERM);
                    std::this_thread::sleep_for(30s);
                });
            },
            ExitedWithCode(1), kHeldStart)
            << static_cast<int>(alarm);
    }
}

TEST(Quit, AQuitThatTheTeardownHoldsUpEndsAFixedTimeAfterTheRequestAndSaysSo) {
    struct Request {
        const char* name;
        std::function<void(engine::App&)> make;
        Alarm alarm;
    };
    const std::vector<Request> requests{
        {"the app's", [](engine::App& app) { app.RequestQuit(); }, Alarm::kIgnored},
        {"SIGINT", [](engine::App& /*app*/) { Quit(SIGINT); }, Alarm::kBlocked},
        {"SIGHUP", [](engine::App& /*app*/) { Quit(SIGHUP); }, Alarm::kDefault},
    };
    for (const Request& request : requests) {
        TempFolder folder;
        const Hooks hooks{.frame = request.make,
                          .teardown = [](engine::App& /*app*/) { std::this_thread::sleep_for(20s); }};
        EXPECT_EXIT(
            {
                StartWith(request.alarm);
                Play(folder.path, hooks, Disk::Real());
            },
            ExitedWithCode(1), kHeldPlay)
            << request.name;
    }
}

/// Pushes the events with which a window manager minimises the window: the focus goes and the window is hidden; and,
/// when `closing`, the window's close as well, in the same batch.
void Minimise(bool closing) {
    for (const auto what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    if (!closing) return;
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
}

// A quit heard late, as during a pause's wait for the disk, or one that comes with the pause, still ends the quit's
// wait 3 s after its request, even when the teardown takes a while too: the disk that answers half a second later saves
// nothing.
TEST(Quit, ItsWaitForTheDiskCountsFromTheRequest) {
    for (const bool byTheWindow : {false, true}) {
        TempFolder folder;
        TestDisk disk;
        // Set once the pause's save is held.
        std::atomic<bool> held = false;
        const auto healLater = [&disk](Clock::time_point request) {
            std::thread([&disk, request] {
                std::this_thread::sleep_until(request + 3.5s);
                disk.Heal();
            }).detach();
        };
        disk.onStep = [&](DiskStep step, const fs::path& path) {
            if (byTheWindow || step != DiskStep::kOpen || path.filename() != "preferences.json.new" ||
                !held.exchange(false)) {
                return;
            }
            healLater(Clock::now());
            Quit(SIGTERM);
        };
        const Hooks hooks{.frame =
                              [&, minimised = false](engine::App& /*app*/) mutable {
                                  if (std::exchange(minimised, true)) return;
                                  if (byTheWindow) healLater(Clock::now());
                                  Minimise(byTheWindow);
                              },
                          .pause =
                              [&disk, &held](engine::App& app) {
                                  if (app.services.preferences.HasKey("paused")) return;
                                  disk.Break(DiskStep::kOpen, "preferences.json.new", TestDisk::Fault::kStall);
                                  held = true;
                                  app.services.preferences.SetInt("paused", 1);
                                  app.services.preferences.Flush();
                              },
                          .teardown = [](engine::App& /*app*/) { std::this_thread::sleep_for(200ms); }};
        EXPECT_EXIT(Play(folder.path, hooks, disk), ExitedWithCode(1),
                    "^quitting without saving preferences.json: the disk did not finish within 3 s")
            << (byTheWindow ? "closed with the pause" : "a signal in the pause's wait");
        EXPECT_THAT(Contents(folder / "preferences.json"), testing::Not(testing::HasSubstr("paused")));
    }
}

TEST(Quit, WhatTheTeardownWritesIsSaved) {
    TempFolder folder;
    const Hooks hooks{.frame = [](engine::App& app) { app.RequestQuit(); },
                      .teardown =
                          [](engine::App& app) {
                              app.services.preferences.SetInt("torn_down", 1);
                              app.services.preferences.Flush();
                              app.services.backend.LogEvent("probe_torn_down", {});
                          }};
    EXPECT_EXIT(Play(folder.path, hooks, Disk::Real()), ExitedWithCode(0), "^$");
    EXPECT_THAT(Contents(folder / "preferences.json"), testing::HasSubstr("\"torn_down\": 1"));
    EXPECT_THAT(Contents(folder / "analytics.jsonl"), testing::HasSubstr("probe_torn_down"));
}

// The warning names the data that fails: the sign-in's profile here.
TEST(Quit, TheAppHearsWhichDataFailsToSave) {
    TempFolder folder;
    folder.Write("games_profile.json", R"({"agreed": 1})");
    TestDisk disk;
    disk.Break(DiskStep::kOpen, "games_profile.json.new", TestDisk::Fault::kFail);
    const Hooks hooks{.frame = [](engine::App& app) {
        if (app.SavesFailing() != 0) {
            app.services.log.Write(platform::LogType::Error, "failing " + std::to_string(app.SavesFailing()) +
                                                                 ", not on disk " + std::to_string(app.NotOnDisk()));
            return app.RequestQuit();
        }
        if (app.services.games.IsSignedIn()) return;
        app.services.games.Activate();
        app.services.games.ReportProgress("ml_tutorial_000001", 50, [](bool /*saved*/) {});
    }};
    // And the quit names what it could not save.
    EXPECT_EXIT(Play(folder.path, hooks, disk), ExitedWithCode(1),
                "failing 4, not on disk 4\n.*quitting without saving games_profile.json: the last save failed");
}

TEST(Quit, ASignalEndsARefusedStartAndItsBox) {
    struct Moment {
        const char* name;
        std::function<void()> signal;
    };
    const std::vector<Moment> moments{
        {"before the refusal", [] { Quit(SIGTERM); }},
        // The box's process is there before its pid is known: a signal heard at once on another thread.
        {"as the box starts",
         [] {
             std::thread([children = fmt::format("/proc/self/task/{}/children", gettid())] {
                 while (Contents(children).empty()) continue;
                 pthread_kill(pthread_self(), SIGTERM);
             }).detach();
         }},
        {"while the box shows",
         [] {
             std::thread([] {
                 std::this_thread::sleep_for(500ms);
                 Quit(SIGTERM);
             }).detach();
         }},
    };
    for (const Moment& moment : moments) {
        TempFolder folder;
        EXPECT_EXIT(Play(folder.path, {}, Disk::Real(),
                         [&moment] {
                             moment.signal();
                             throw std::runtime_error("no levels");
                         }),
                    ExitedWithCode(1), "^mire-lantern: no levels\n$")
            << moment.name;
    }
}

}  // namespace
}  // namespace desktop
