/*
 * Turns an app into something a test can step. Each input goes to the app and is followed by a
 * frame, and waiting is counting frames. `Start` builds the app on the fakes and must come before
 * whatever else touches it, since the other methods use the app unchecked. Look-ups go through
 * `Find`, so its choice of the front object also decides where `Tap` puts the finger.
 */
#include "support/rig.h"

#include <algorithm>

#include "desktop/offscreen.h"
#include "engine/text.h"

namespace support {
namespace {

// Matches the path's first name anywhere in the tree, then the rest below that object. For
// "Shop/Yes", an object "Shop" uses up "Shop/" and its descendants are searched for "Yes" alone.
// An inactive or doomed object hides its whole subtree.
void Collect(engine::Object& object, std::string_view path, std::vector<engine::Object*>& found) {
    if (!object.IsActive() || object.IsDoomed()) return;
    const std::size_t slash = path.find('/');
    if (object.Name() == path.substr(0, slash)) {
        if (slash == std::string_view::npos) return found.push_back(&object);
        path.remove_prefix(slash + 1);
    }
    for (const auto& child : object.Children()) Collect(*child, path, found);
}

int DrawOrder(const engine::Object* object) {
    const auto* canvas = object->GetInParents<engine::Canvas>();
    return canvas ? canvas->Order() : 0;
}

}  // namespace

bool IsWithin(const engine::Object* object, const engine::Object* ancestor) {
    return object && (object == ancestor || IsWithin(object->Parent(), ancestor));
}

std::filesystem::path AssetsFolder() {
    return MIRE_ASSETS_DIR;
}

Rig::Rig() : _screen(std::make_unique<desktop::Offscreen>(AssetsFolder())) {}

Rig::Rig(engine::Prefab scene) : Rig() {
    Start({{"Test", std::move(scene)}});
}

// Defined here because the header only declares `desktop::Offscreen`, and `unique_ptr` needs the
// full type to delete it.
Rig::~Rig() = default;

Rig& Rig::Start(std::vector<engine::SceneDefinition> scenes) {
    // What was scripted before the start counts as saved already, so it outlives a `Kill`.
    preferences.flushed = preferences.values;
    platform::Preferences& store = realPreferences ? *realPreferences : preferences;
    const platform::Services services{store, clock, log,           device, network,           backend,
                                      ads,   games, notifications, audio,  _screen->Surface()};
    _app = std::make_unique<engine::App>(services, std::move(scenes), seed);
    return Frames();
}

void Rig::Quit() {
    _app->Quit();
    Kill();
}

void Rig::Kill() {
    // Copied before the app goes, so that nothing its teardown writes or flushes is kept.
    const FakePreferences::Values kept = preferences.flushed;
    _app.reset();
    preferences.values = preferences.flushed = kept;
    games.signedIn = false;
}

Rig& Rig::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the frame sees its own time: 16667 microseconds later at 60
        // frames per second.
        clock.now += std::chrono::microseconds{std::llround(1e6 / framesPerSecond)};
        _app->Frame(1 / framesPerSecond);
        if (!allowUncaught && !backend.uncaught.empty()) {
            throw std::runtime_error("An exception left a callback: " + backend.uncaught.front());
        }
    }
    return *this;
}

Rig& Rig::Wait(double seconds) {
    return Frames(static_cast<int>(std::lround(seconds * framesPerSecond)));
}

bool Rig::WaitUntil(const std::function<bool()>& condition, double seconds) {
    // A condition that holds at once costs no frame. It is evaluated again at the end, so it must
    // bear repeated calls.
    for (auto frames = std::lround(seconds * framesPerSecond); frames > 0 && !condition(); --frames) Frames();
    return condition();
}

engine::Object* Rig::Find(std::string_view path) const {
    std::vector<engine::Object*> found;
    // The persistent root is searched before the scene, so on equal canvas order the scene's
    // object wins.
    Collect(_app->stage.PersistentRoot(), path, found);
    Collect(_app->stage.SceneRoot(), path, found);
    // Among equals the last is drawn in front.
    const auto front = std::ranges::max_element(found.rbegin(), found.rend(), {}, DrawOrder);
    return found.empty() ? nullptr : *front;
}

engine::Object& Rig::Require(std::string_view path) const {
    engine::Object* object = Find(path);
    if (!object) throw std::runtime_error("Scene " + Scene() + " shows no " + std::string(path));
    return *object;
}

std::string Rig::TextOf(std::string_view path) const {
    const auto texts = Require(path).GetAllInChildren<engine::Text>();
    if (texts.empty()) throw std::runtime_error(std::string(path) + " has no text");
    return texts.front()->GetText();
}

bool Rig::SeesText(std::string_view text) const {
    return std::ranges::any_of(All<engine::Text>(),
                               [text](const engine::Text* each) { return each->GetText() == text; });
}

std::string Rig::Toast() const {
    return Sees("Toast") ? TextOf("Toast") : "";
}

engine::Vec2 Rig::CenterOf(std::string_view path) const {
    const engine::Object& object = Require(path);
    return object.ToScreen()(object.LocalRect().Center());
}

bool Rig::CanTap(std::string_view path) const {
    const engine::Object* target = Find(path);
    const engine::Object* hit = target ? _app->input.HitTest(CenterOf(path)) : nullptr;
    // Hitting a label inside a button counts, and so does hitting the button around a picture. A
    // target with a control of its own must take the touch itself or through something inside it.
    return hit && (IsWithin(hit, target) || (IsWithin(target, hit) && !target->Get<engine::Control>()));
}

Rig& Rig::Tap(std::string_view path) {
    const engine::Vec2 point = CenterOf(path);
    if (!CanTap(path)) {
        const engine::Object* hit = _app->input.HitTest(point);
        throw std::runtime_error("A tap on " + std::string(path) + " lands on " + (hit ? hit->Name() : "nothing"));
    }
    return TapAt(point);
}

Rig& Rig::Press(engine::Vec2 screenPoint) {
    _app->input.PointerDown(0, _finger = screenPoint);
    return Frames();
}

Rig& Rig::MoveTo(engine::Vec2 screenPoint) {
    _app->input.PointerMove(0, _finger = screenPoint);
    return Frames();
}

Rig& Rig::Release() {
    _app->input.PointerUp(0, _finger);
    return Frames();
}

// The last move lands exactly on `to`. With the default 6 moves the gesture takes 8 frames, press
// and release included.
Rig& Rig::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    Press(from);
    for (int i = 1; i <= frames; ++i)
        MoveTo(engine::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    return Release();
}

Rig& Rig::Back() {
    _app->input.BackKey();
    return Frames();
}

desktop::Offscreen& Rig::Draw(int width) {
    _screen->BeginFrame(width);
    _app->Draw();
    return *_screen;
}

void Rig::SavePng(const std::filesystem::path& file, int width) {
    Draw(width).SavePng(file);
}

}  // namespace support
