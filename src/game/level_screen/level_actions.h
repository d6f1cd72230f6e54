#pragma once

#include <string>

#include "game/audio/sound_manager.h"

// The steps that the level screen's panels have in common.
namespace game {

int CurrentLevelNumber();
std::string CurrentLevelId();
bool IsLastLevel();

/// The current level's prices. A negative one in the remote configuration counts as 0: buying never pays the player.
int SkipPrice();
int HintPrice();

/// Spends the life that entering a level costs. The gate is asked first, so that nothing is paid for a load that it
/// would refuse. On false the player has already been told why.
bool PayToEnterLevel();
/// Counts a retry and loads the current level again.
void RetryLevel();
void LoadNextLevel();
void LoadLevelSelection();

}  // namespace game
