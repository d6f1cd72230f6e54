/*
 * Drives the whole game the way a player would, on top of the fake services. A Save prepares
 * stored values, the constructor fills in the services and launches, and the other methods tap,
 * scroll and drag until the wanted scene or object appears. Waiting methods return the player so
 * that steps can be chained. Begin notes when each scene loaded, and ShootSolution times its shot
 * from that moment.
 */
#include "support/player.h"

#include "engine/drawing.h"
#include "game/core/constants.h"
#include "scenes/build_list.h"
#include "scenes/playfield/level_file.h"

namespace support {
namespace {

using game::Constants;

std::string StarsKey(int level) {
    return Constants::PrefsKey::LEVEL_PREFIX_KEY + Constants::LevelIds::Of(level);
}

}  // namespace

Save& Save::Stars(int level, int stars) {
    return Set(StarsKey(level), stars);
}

Save& Save::Cleared(int lastLevel, int stars) {
    for (int level = 1; level <= lastLevel; ++level) Stars(level, stars);
    return *this;
}

Save& Save::Set(const std::string& key, FakePreferences::Values::mapped_type value) {
    values[key] = std::move(value);
    return *this;
}

Player::Player(const Save& save, const Setup& setup) {
    preferences.values = save.values;
    backend.values = scenes::BuiltInRemoteValues();
    games.agreed = true;
    notifications.enabled = true;
    // Runs after the defaults, so it can override them, and before the launch, so the game starts
    // with its changes. A restart doesn't run it again.
    if (setup) setup(*this);
    Launch();
}

// A text set for this very level wins, then the text for every level, then the file in the assets
// folder.
std::string Player::LevelText(const std::string& levelId) const {
    for (const auto& [level, text] : levelFiles) {
        if (Constants::LevelIds::Of(level) == levelId) return text;
    }
    return everyLevelFile.empty() ? scenes::LevelsInFolder(AssetsFolder() / "levels")(levelId) : everyLevelFile;
}

Player& Player::Begin() {
    Start(scenes::BuildList([this](const std::string& levelId) { return LevelText(levelId); }));
    // Subscribes to the app that Start has just created, so it must follow Start and be repeated
    // after each restart.
    _sceneLoads = App().scenes.sceneLoaded.Subscribe([this] { _sceneStart = App().time.GameTime(); });
    return *this;
}

Player& Player::Launch() {
    return Begin().AwaitScene(Constants::SceneNames::MAIN_MENU_SCENE_NAME);
}

Player& Player::Restart() {
    Quit();
    return Launch();
}

Player& Player::AwaitScene(const std::string& name) {
    // The scene's name alone isn't enough: taps would be lost while input is still blocked.
    if (!WaitUntil([&] { return Scene() == name && !App().input.IsBlocked(); })) {
        throw std::runtime_error("Scene " + name + " never came; the game is in " + Scene());
    }
    constexpr double kCurtainSeconds = 0.35;
    Wait(kCurtainSeconds);
    return *this;
}

Player& Player::Await(const std::string& path, double seconds) {
    // The result is ignored on purpose, as Require reports an object that never came.
    WaitUntil([&] { return Sees(path); }, seconds);
    Require(path);
    return *this;
}

Player& Player::EnterLevel(int level) {
    for (int earlier = 1; earlier < level; ++earlier) {
        // Gives each earlier level one star if it has none, leaving better results alone.
        if (Stars(earlier) == 0) preferences.SetInt(StarsKey(earlier), 1);
    }
    if (Scene() == Constants::SceneNames::MAIN_MENU_SCENE_NAME) Tap("Play");
    AwaitScene(Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME);
    constexpr double kGlideSeconds = 0.3;
    Wait(kGlideSeconds);

    const std::string button = "Levels/" + std::to_string(level);
    // Scrolls towards the button and lets the list settle for a second each time. The limit on
    // turns ends a search that gets nowhere, and the Tap after it then deals with the missing
    // button.
    for (int turns = 0; turns < Constants::LevelIds::COUNT && !CanTap(button); ++turns) {
        const engine::Vec2 middle = engine::kScreenSize / 2;
        App().input.Wheel(middle, CenterOf(button).y > middle.y ? 4 : -4);
        Wait(1);
    }
    Tap(button);
    return AwaitScene(Constants::LevelIds::Of(level));
}

Player& Player::Shoot(float degrees, float pull) {
    const engine::Vec2 ghost = CenterOf("Ghost");
    // Pulls away from the aim, like a slingshot: at 0 degrees with a pull of 2, the drag ends two
    // units to the left of the ghost.
    Drag(ghost, ghost - engine::Vec2::FromDegrees(degrees) * pull * engine::Camera::kPixelsPerUnit, 1);
    return *this;
}

Player& Player::ShootSolution() {
    const auto solution = scenes::ParseLevel(LevelText(Scene()), Scene()).solution;
    if (!solution) throw std::runtime_error(Scene() + " has no solution");
    // Pressing, pulling and letting go take a frame each; the half picks the frame nearest to the wait.
    const double grabAt = _sceneStart + solution->wait - 3.5 / framesPerSecond;
    // The scene has already started, so the time left can't exceed the solution's wait, which
    // therefore serves as the timeout.
    WaitUntil([&] { return App().time.GameTime() >= grabAt; }, solution->wait);
    // A ghost that was already in flight may have ended the attempt meanwhile.
    return Sees("Ghost") ? Shoot(solution->degrees, solution->pull) : *this;
}

int Player::Stars(int level) const {
    // Reads the live values, so stars count before they are flushed. A level without an entry has
    // 0.
    return preferences.GetInt(StarsKey(level), 0);
}

}  // namespace support
