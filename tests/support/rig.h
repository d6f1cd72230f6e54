#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"
#include "support/fake_services.h"

namespace desktop {
class Offscreen;
}

namespace support {

/// The folder that the build gathers the art, levels, fonts and sounds in.
std::filesystem::path AssetsFolder();

/// Whether the object is the ancestor or lies below it.
bool IsWithin(const engine::Object* object, const engine::Object* ancestor);

/// Runs an app headless on a virtual clock and scripted services, and works it as a player would.
///
/// Objects are named by path: "ConfirmRestart/Restart" is an object "Restart" anywhere below one named
/// "ConfirmRestart". Only objects that are active in the hierarchy count. What can't be done throws, and so does an
/// exception that left one of the game's callbacks, unless `allowUncaught` is set.
class Rig : public FakeServices {
public:
    /// Nothing runs until `Start`, so that the services can be scripted first.
    Rig();
    /// Starts at once, with one scene named "Test".
    explicit Rig(engine::Prefab scene);
    virtual ~Rig();

    /// Makes a new app and runs its first frame.
    Rig& Start(std::vector<engine::SceneDefinition> scenes);
    /// Quits as a closed window does. Only what was flushed is kept.
    void Quit();
    /// Ends the app without a word, as a kill does.
    void Kill();
    engine::App& App() const { return *_app; }
    const std::string& Scene() const { return _app->scenes.ActiveName(); }

    Rig& Frames(int count = 1);
    /// Lets real time pass.
    Rig& Wait(double seconds);
    /// Runs frames until the condition holds; false if it doesn't within the time.
    bool WaitUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Null when there is no such object; of several, the one in front.
    engine::Object* Find(std::string_view path) const;
    engine::Object& Require(std::string_view path) const;
    bool Sees(std::string_view path) const { return Find(path) != nullptr; }
    /// Every `T` on an active object.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> all = _app->stage.SceneRoot().GetAllInChildren<T>();
        for (T* each : _app->stage.PersistentRoot().GetAllInChildren<T>()) all.push_back(each);
        return all;
    }
    /// The first text on or below the object.
    std::string TextOf(std::string_view path) const;
    /// Whether any text on an active object is exactly this one.
    bool SeesText(std::string_view text) const;
    /// The toast that shows, or an empty text.
    std::string Toast() const;
    /// The middle of the object, in screen pixels.
    engine::Vec2 CenterOf(std::string_view path) const;
    /// Whether a finger on the middle of the object would land on it, or on a control that holds it.
    bool CanTap(std::string_view path) const;

    /// Taps the middle of an object through the real hit test. Throws if something else would take the touch.
    Rig& Tap(std::string_view path);
    Rig& TapAt(engine::Vec2 screenPoint) { return Press(screenPoint).Release(); }
    /// Each of these three takes one frame.
    Rig& Press(engine::Vec2 screenPoint);
    Rig& MoveTo(engine::Vec2 screenPoint);
    Rig& Release();
    Rig& Drag(engine::Vec2 from, engine::Vec2 to, int frames = 6);
    Rig& Back();

    /// Draws the screen, this many pixels wide.
    desktop::Offscreen& Draw(int width = kWindowWidth);
    void SavePng(const std::filesystem::path& file, int width = kWindowWidth);

    static constexpr int kWindowWidth = 432;

    double framesPerSecond = 60;
    std::uint64_t seed = 1;
    bool allowUncaught = false;
    /// Takes the place of the fake preferences from the next `Start`: how a benchmark plays on a real file.
    platform::Preferences* realPreferences = nullptr;

private:
    std::unique_ptr<desktop::Offscreen> _screen;
    std::unique_ptr<engine::App> _app;
    engine::Vec2 _finger;
};

}  // namespace support
