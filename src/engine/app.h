#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scenes.h"
#include "engine/stage.h"
#include "engine/system_screens.h"
#include "engine/time.h"
#include "platform/services.h"

namespace engine {

class Physics;

/// What of the player's data the platform keeps on its disk, as flags.
enum PlayerData : unsigned { kProgress = 1, kNotificationAnswer = 2, kSignIn = 4 };

/// One run of the game: owns the scenes and every process-wide manager. A thread has at most one at a time, and a new
/// one over the same services is a restart.
class App {
public:
    App(const platform::Services& platformServices, std::vector<SceneDefinition> buildList, std::uint64_t seed);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    /// This thread's app. Throws `std::logic_error` where there is none.
    static App& Current();

    /// Runs one frame of `realSeconds`: scene loads, posted tasks, input, physics steps, `OnFrame`, routines,
    /// `OnLateFrame`, destruction.
    void Frame(double realSeconds);
    /// Draws the present state on the platform's surface.
    void Draw();
    /// Whether the last frame moved anything but what loops for ever, or the player was at the controls. When not,
    /// all that changes on the screen is slow and ambient, and the platform may draw it at a lower rate.
    bool IsMoving() const { return _moving; }
    /// Tells that something moves in this frame that doesn't loop for ever: a glide, a scroll, a state that ends.
    void NoteMotion() { _moving = true; }

    /// The platform took the app away from the player, or gave it back.
    void SetSuspended(bool suspended);
    /// Hidden or out of focus: the player can't see the game.
    bool IsSuspended() const { return _suspended; }
    /// Suspended, or behind a system screen.
    bool IsPaused() const { return _paused; }

    /// Asks the platform's loop to end.
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    /// Tells the components that the app is quitting, and flushes the preferences.
    void Quit();

    /// Runs a task at the start of the next frame: how a service answers later. It is dropped if the app ends first.
    void Post(std::function<void()> task) { _posted.push_back(std::move(task)); }
    /// Starts a routine that belongs to no component, and so outlives scenes.
    RoutineHandle StartRoutine(Routine routine) { return _routines.Start(std::move(routine)); }

    /// Runs a callback. An exception that leaves it is logged and handed to crash reporting.
    template <class Callback>
    void Guard(Callback&& callback) {
        try {
            callback();
        } catch (...) {
            ReportUncaught(std::current_exception());
        }
    }
    void ReportUncaught(const std::exception_ptr& error) noexcept;

    /// This app's one `T`, made on first use.
    template <class T>
    T& Get() {
        static const std::size_t slot = NewSlot();
        if (slot >= _slots.size() || !_slots[slot]) Keep(slot, std::make_shared<T>());
        return *static_cast<T*>(_slots[slot]);
    }

    const platform::Services services;
    Log log;
    Time time;
    Random random;
    Stage stage;
    Scenes scenes;
    SystemScreens systemScreens;
    Input input;
    const std::unique_ptr<Physics> physics;
    /// Raised by the platform when sound moves to another device; the flag tells whether the device itself changed.
    Event<bool> audioConfigurationChanged;
    /// Set by the platform after each frame, as flags of `PlayerData`: what its disk does not hold yet, and of that
    /// what failed to save or has been held up too long, so that the player may lose it.
    void SetSaves(unsigned notOnDisk, unsigned failing) {
        _notOnDisk = notOnDisk;
        _savesFailing = failing;
    }
    unsigned NotOnDisk() const { return _notOnDisk; }
    unsigned SavesFailing() const { return _savesFailing; }

private:
    friend class SystemScreens;

    static std::size_t NewSlot();
    void Keep(std::size_t slot, std::shared_ptr<void> instance);
    void RefreshPause();
    void AdvanceGameTime();
    void Broadcast(void (Component::*callback)());

    std::vector<std::function<void()>> _posted;
    RoutineSet _routines;
    std::vector<void*> _slots;
    /// In the order of their making.
    std::vector<std::shared_ptr<void>> _instances;
    /// Game time that no physics step has covered yet.
    double _unstepped = 0;
    bool _moving = false;
    bool _suspended = false;
    bool _paused = false;
    bool _quitRequested = false;
    unsigned _notOnDisk = 0;
    unsigned _savesFailing = 0;
};

/// The current app's services.
inline const platform::Services& Platform() {
    return App::Current().services;
}

/// Seconds of game time that the current frame covers.
inline float DeltaTime() {
    return App::Current().time.Delta();
}

/// The current app's one `T`, for state that would otherwise be static. An event of a class is declared as
///
///     static Event<int>& OnScored() { struct Scored : Event<int> {}; return PerApp<Scored>(); }
template <class T>
T& PerApp() {
    return App::Current().Get<T>();
}

/// The base of a process-wide manager, which is made in the current app on first use.
template <class T>
class Manager : public Tracked {
public:
    static T& Instance() { return PerApp<T>(); }
};

/// The base of a component of which the first live one counts.
template <class T>
class UniqueComponent : public Component {
public:
    /// Null while none is registered.
    static const Ref<T>& Instance() { return PerApp<Ref<T>>(); }

protected:
    /// Becomes the instance; or, where one is alive already, destroys its own object and returns false.
    bool Register() {
        auto& instance = PerApp<Ref<T>>();
        if (instance) {
            Owner().Destroy();
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }
};

}  // namespace engine
