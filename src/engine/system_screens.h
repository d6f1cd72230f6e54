#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/object.h"

namespace engine {

class App;

/// A screen that belongs to the system and not to the game: an ad, a sign-in or a permission dialog.
struct SystemScreen {
    std::string name;
    /// Fills a canvas that lies over everything else.
    Prefab build;
    /// What the back key does.
    std::function<void()> onBack;
};

/// Shows system screens one at a time. One that is open pauses the app and takes all input, and game time stands
/// still from the moment one is asked for until the last has closed.
class SystemScreens {
public:
    explicit SystemScreens(App& app) : _app(app) {}

    /// The screen opens in a later frame, when those asked for earlier have closed.
    void Show(SystemScreen screen) { _waiting.push_back(std::move(screen)); }
    /// Closes the open screen, resumes the app and then runs `deliverResult`. Does nothing when none is open.
    void Close(const std::function<void()>& deliverResult = {});

    /// The canvas of the open screen, or null.
    Object* Current() const { return _canvas.Get(); }
    bool IsBusy() const { return _canvas || !_waiting.empty(); }

private:
    friend class App;
    friend class Input;

    void OpenNext();
    void Back() const;

    App& _app;
    std::deque<SystemScreen> _waiting;
    Ref<Object> _canvas;
    std::function<void()> _onBack;
};

}  // namespace engine
