/*
 * Keeps two maps, id to number and number to id, which are filled through Append alone and cleared
 * together, so that each mirrors the other. The constructor numbers the built-in ids.
 * InitializeLevelData later renumbers from the remote list, and needs the scene container from
 * Initialize to tell which levels it may keep. A failed lookup is reported and answered with a
 * fixed fallback, so callers cannot tell it from a real result.
 */
#include "game/levels/level_map_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {

bool LevelsContainerSO::IsSceneAvailable(std::string_view sceneName) const {
    return std::ranges::find(_validScenes, sceneName) != _validScenes.end();
}

LevelMapManager::LevelMapManager() {
    for (int number = 1; number <= Constants::LevelIds::COUNT; ++number) Append(Constants::LevelIds::Of(number));
}

void LevelMapManager::InitializeLevelData() {
    const config::Levels remoteLevels = RemoteConfigManager::Instance().GetLevelDictionary();
    if (remoteLevels.empty() || !_levelsSO) {
        Report(fmt::format("Level Data Dictionary or Level SO is null, Total Levels are {0}", _levelDictionary.size()));
        return;
    }
    const LevelsContainerSO& scenes = *_levelsSO;
    // Both maps must be emptied before the loop: Append takes the next number from the size of
    // this one, and old numbers left in the other would still resolve.
    _levelDictionary.clear();
    _reverseLevelDictionary.clear();
    for (const auto& [levelId, record] : remoteLevels) {
        if (scenes.IsSceneAvailable(levelId)) {
            Append(levelId);
        } else {
            // A level that is left out uses up no number, so the numbers stay without gaps: of
            // three ids whose second has no scene, the first gets 1 and the third gets 2.
            ULogger::Log("level", fmt::format("Scene Number {} is not available in the SO", levelId));
        }
    }
    ULogger::Log("level", fmt::format("levelNumber : {0}; GetLevelDictionary(): {1}; _levelsSO.ValidScenesCount: {2};",
                                      _levelDictionary.size(), remoteLevels.size(), scenes.ValidScenesCount()));
}

int LevelMapManager::GetLevelNumber(std::string_view levelId) const {
    if (const auto found = _levelDictionary.find(levelId); found != _levelDictionary.end()) return found->second;
    Report(fmt::format("Cannot find the Level Number for the Level Id {}", levelId));
    return 1;
}

std::string LevelMapManager::GetLevelId(int levelNumber) const {
    const auto found = _reverseLevelDictionary.find(levelNumber);
    if (found != _reverseLevelDictionary.end()) return found->second;
    Report(fmt::format("Cannot find the Level Id for the Level Number {0}", levelNumber));
    return Constants::LevelIds::AA;
}

int LevelMapManager::GetTotalLevelCount() const {
    return _levelDictionary.empty() ? defaultLevelCount : static_cast<int>(_levelDictionary.size());
}

bool LevelMapManager::IsSceneAvailable(std::string_view sceneName) const {
    return _levelsSO && _levelsSO->IsSceneAvailable(sceneName);
}

void LevelMapManager::Append(const std::string& levelId) {
    // The id must be new to the catalogue. A repeated one would not grow the map, and the id after
    // it would then get the same number again.
    const int number = static_cast<int>(_levelDictionary.size()) + 1;
    _levelDictionary[levelId] = number;
    _reverseLevelDictionary[number] = levelId;
}

}  // namespace game
