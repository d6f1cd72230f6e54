#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app.h"

namespace game {

/// The names of the scenes that a transition may load: every level of the build, and level selection.
class LevelsContainerSO {
public:
    explicit LevelsContainerSO(std::vector<std::string> validScenes = {}) : _validScenes(std::move(validScenes)) {}

    int ValidScenesCount() const { return static_cast<int>(_validScenes.size()); }
    bool IsSceneAvailable(std::string_view sceneName) const;

private:
    std::vector<std::string> _validScenes;
};

/// The level catalogue: translates between level numbers, counted from 1, and level ids, which are scene names.
/// It holds the built-in ids until the remote list is applied.
class LevelMapManager : public engine::Manager<LevelMapManager> {
public:
    LevelMapManager();

    void Initialize(LevelsContainerSO levelsContainer) { _levelsSO = std::move(levelsContainer); }
    /// Numbers the levels of the game-data document in its order, leaving out those that the build lacks.
    /// Without such levels, or before `Initialize`, it reports that and changes nothing.
    void InitializeLevelData();

    /// An unknown id is reported and gives 1.
    int GetLevelNumber(std::string_view levelId) const;
    /// An unknown number is reported and gives "l_aa".
    std::string GetLevelId(int levelNumber) const;
    int GetTotalLevelCount() const;
    /// False before `Initialize`.
    bool IsSceneAvailable(std::string_view sceneName) const;

private:
    /// The count while the catalogue is empty.
    static constexpr int defaultLevelCount = 50;

    /// Gives the id the next number.
    void Append(const std::string& levelId);

    std::map<std::string, int, std::less<>> _levelDictionary;
    std::map<int, std::string> _reverseLevelDictionary;
    std::optional<LevelsContainerSO> _levelsSO;
};

}  // namespace game
