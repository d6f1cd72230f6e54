/*
 * Takes the payment first, and only if that succeeds plays the start sound and begins the
 * transition, so false means that no level was requested.
 */
#include "game/menus/level_entry.h"

#include "game/audio/sound_manager.h"
#include "game/flow/scene_transition_manager.h"
#include "game/level_screen/level_actions.h"

namespace game {

bool PayAndEnterLevel(const std::string& levelId) {
    if (!PayToEnterLevel()) return false;
    PlayButtonSound(ButtonSoundEffect::StartButtonSFX);
    SceneTransitionManager::Instance()->LoadLevelSceneTransit(levelId);
    return true;
}

}  // namespace game
