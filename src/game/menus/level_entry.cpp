#include "game/menus/level_entry.h"

#include "game/audio/sound_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/scene_transition_manager.h"

namespace game {

bool PayAndEnterLevel(const std::string& levelId) {
    const auto& transitions = SceneTransitionManager::Instance();
    if (!transitions->HasInternetConnection() || !EnergyManager::Instance().UseEnergy()) return false;
    SoundManager::Instance()->PlayButtonSoundEffect(ButtonSoundEffect::StartButtonSFX);
    transitions->LoadLevelSceneTransit(levelId);
    return true;
}

}  // namespace game
