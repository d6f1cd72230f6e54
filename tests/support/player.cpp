#include "support/player.h"

#include "engine/drawing.h"
#include "game/core/constants.h"
#include "scenes/build_list.h"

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
    if (setup) setup(*this);
    Launch();
}

Player& Player::Launch() {
    Start(scenes::BuildList([this, files = scenes::LevelsInFolder(AssetsFolder() / "levels")](const std::string& id) {
        for (const auto& [level, text] : levelFiles) {
            if (Constants::LevelIds::Of(level) == id) return text;
        }
        return everyLevelFile.empty() ? files(id) : everyLevelFile;
    }));
    return AwaitScene(Constants::SceneNames::MAIN_MENU_SCENE_NAME);
}

Player& Player::Restart() {
    Quit();
    return Launch();
}

Player& Player::AwaitScene(const std::string& name) {
    if (!WaitUntil([&] { return Scene() == name && !App().input.IsBlocked(); })) {
        throw std::runtime_error("Scene " + name + " never came; the game is in " + Scene());
    }
    constexpr double kCurtainSeconds = 0.35;
    Wait(kCurtainSeconds);
    return *this;
}

Player& Player::Await(const std::string& path, double seconds) {
    WaitUntil([&] { return Sees(path); }, seconds);
    Require(path);
    return *this;
}

Player& Player::EnterLevel(int level) {
    for (int earlier = 1; earlier < level; ++earlier) {
        if (Stars(earlier) == 0) preferences.SetInt(StarsKey(earlier), 1);
    }
    if (Scene() == Constants::SceneNames::MAIN_MENU_SCENE_NAME) Tap("Play");
    AwaitScene(Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME);
    constexpr double kGlideSeconds = 0.3;
    Wait(kGlideSeconds);

    const std::string button = "Levels/" + std::to_string(level);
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
    Drag(ghost, ghost - engine::Vec2::FromDegrees(degrees) * pull * engine::Camera::kPixelsPerUnit, 1);
    return *this;
}

int Player::Stars(int level) const {
    return preferences.GetInt(StarsKey(level), 0);
}

}  // namespace support
