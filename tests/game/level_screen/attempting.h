#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "game/core/constants.h"
#include "support/player.h"

namespace attempting {

using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// Has the back end serve every level's record with a JSON merge patch applied.
inline Player::Setup Records(const std::string& patch) {
    return [patch](Player& player) {
        std::string& text = player.backend.values[game::Constants::RemoteConfigKey::GAME_DATA_KEY];
        auto document = nlohmann::ordered_json::parse(text);
        for (auto& record : document["version01"]["levelData"])
            record.merge_patch(nlohmann::ordered_json::parse(patch));
        text = document.dump();
    };
}

/// A player in a level that a shot upwards wins at once and a shot to the side loses.
struct Attempt : Player {
    explicit Attempt(int level, const Save& save = {}, const Setup& setup = {}) : Player(save, setup) {
        everyLevelFile = R"({"idea": "Test.", "ghost": [0, 0], "goal": [0, 1]})";
        EnterLevel(level);
    }

    /// Each waits until its panel has settled.
    Attempt& Win() {
        Shoot(90).Await("Winner").Wait(1.5);
        return *this;
    }
    Attempt& Lose() {
        Shoot(0).Await("GameOver", 60).Wait(0.3);
        return *this;
    }
    Attempt& GoOn(const std::string& button, int level) {
        Tap(button);
        AwaitScene(game::Constants::LevelIds::Of(level));
        return *this;
    }
};

}  // namespace attempting
