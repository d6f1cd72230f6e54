/*
 * Binds one app to its thread and drives it through frames whose order matters: scenes and posted
 * tasks, input, game time with its physics steps, then component callbacks, routines, tweens and
 * late callbacks. Suspension and system screens feed one paused flag, which stops game time but
 * not the frame. Broadcast guards each component's callback separately, so an exception in one
 * doesn't keep the others from running.
 */
#include "engine/app.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "engine/animation.h"
#include "engine/drawing.h"
#include "engine/physics.h"

namespace engine {
namespace {

thread_local App* currentApp = nullptr;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace

App::App(const platform::Services& platformServices, std::vector<SceneDefinition> buildList, std::uint64_t seed)
    : services(platformServices),
      log(platformServices.log),
      random(seed),
      scenes(stage, std::move(buildList)),
      systemScreens(*this),
      input(stage, systemScreens),
      physics(std::make_unique<Physics>()) {
    // Throwing here leaves the running app current, because the destructor of an app that was
    // never completed doesn't run.
    if (currentApp) throw std::logic_error("This thread already runs an app");
    currentApp = this;
}

App::~App() {
    // Components go first, while Current() and the per-app instances still work for them. The
    // instances go last, newest first, so one that was made with the help of another is destroyed
    // before it.
    stage.ClearAll();
    _routines.StopAll();
    _posted.clear();
    while (!_instances.empty()) _instances.pop_back();
    currentApp = nullptr;
}

App& App::Current() {
    if (!currentApp) throw std::logic_error("No app runs on this thread");
    return *currentApp;
}

// Numbers are shared by all apps and threads, hence the atomic: a type keeps its slot across a
// restart.
std::size_t App::NewSlot() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void App::Keep(std::size_t slot, std::shared_ptr<void> instance) {
    // Never shrinks. Slot 5 in an app with two slots makes six, with null in those between until
    // their types are used.
    _slots.resize(std::max(_slots.size(), slot + 1));
    _slots[slot] = instance.get();
    _instances.push_back(std::move(instance));
}

void App::Frame(double realSeconds) {
    ++time._frame;
    time._realTime += realSeconds;
    // A long stall counts in full towards real time, but moves the game by no more than the
    // longest frame.
    time._unscaledDelta = std::min(static_cast<float>(realSeconds), Time::kLongestFrame);
    time._delta = 0;
    _moving = input.IsActive();

    scenes.Update();
    stage.RunFirstFrames();
    // The list is emptied before it runs, so a task posted by a task waits for the next frame.
    for (const auto& task : std::exchange(_posted, {})) Guard(task);
    Guard([this] { systemScreens.OpenNext(); });
    input.Update();
    stage.RunFirstFrames();

    // Only now, so that a tap which freezes time does so in its own frame.
    AdvanceGameTime();
    Broadcast(&Component::OnFrame);
    stage.ForEachRunning([](Component& component) {
        if (!component._routines.IsEmpty()) component._routines.ResumeThoseDue();
    });
    _routines.ResumeThoseDue();
    auto& tweens = Get<Tweens>();
    if (!tweens._running.empty()) NoteMotion();
    tweens.Update(time._unscaledDelta);

    // Whatever was switched on in this frame is set up before it is first drawn.
    stage.RunFirstFrames();
    physics->Interpolate(static_cast<float>(_unstepped / kPhysicsStep));
    if (physics->HasMovers() || input.IsActive()) NoteMotion();
    Broadcast(&Component::OnLateFrame);
    stage.EndFrame();
}

void App::AdvanceGameTime() {
    if (_paused || systemScreens.IsBusy()) return;
    time._delta = time._unscaledDelta * time._scale;
    time._gameTime += time._delta;
    // With 2.5 steps owed, two run and half a step is carried into the next frame; Interpolate
    // gets that half as its fraction.
    for (_unstepped += time._delta; _unstepped >= kPhysicsStep; _unstepped -= kPhysicsStep) {
        physics->BeginStep();
        Broadcast(&Component::OnPhysicsStep);
        physics->Step();
    }
}

void App::Broadcast(void (Component::*callback)()) {
    stage.ForEachRunning([&](Component& component) { Guard([&] { (component.*callback)(); }); });
}

void App::Draw() {
    Painter(services.surface).DrawStage(stage);
}

void App::SetSuspended(bool suspended) {
    _suspended = suspended;
    RefreshPause();
}

void App::RefreshPause() {
    const bool paused = _suspended || systemScreens.Current();
    // The new value is stored before anyone is told, and nothing follows unless it changed:
    // suspending behind an open system screen sends no second OnAppPause.
    if (std::exchange(_paused, paused) == paused) return;
    if (paused) input.CancelAll();
    stage.ForEachRunning([&](Component& component) { Guard([&] { component.OnAppPause(paused); }); });
}

void App::Quit() {
    Broadcast(&Component::OnAppQuit);
    try {
        services.preferences.Flush();
    } catch (const std::exception& error) {
        log.Write(LogType::Error, error.what());
    }
}

void App::ReportUncaught(const std::exception_ptr& error) noexcept {
    try {
        const std::string message = Describe(error);
        // The log comes first, so the message is already written if the backend throws.
        log.Write(LogType::Exception, message);
        services.backend.RecordUncaughtException(message);
    } catch (...) {
        // Reporting is the last resort: there is nobody left to tell that it failed.
    }
}

}  // namespace engine
