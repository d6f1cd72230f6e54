#pragma once

#include <array>

#include "game/core/constants.h"

/// What the built-in progress document holds and the rules also fall back on. The ids are those of
/// assets/services/games_service.json.
namespace game::built_in {

/// A leaderboard's key in the document, and its id.
struct Leaderboard {
    const char* key;
    const char* id;
};

inline constexpr Leaderboard kEnergyBoard{Constants::PrefsKey::LeaderboardKeys::TOTAL_ENERGY_KEY, "ml_board_00energy1"};
inline constexpr Leaderboard kBounceBoard{Constants::PrefsKey::LeaderboardKeys::TOTAL_HIT_BOUNCE_KEY,
                                          "ml_board_0bounces1"};
inline constexpr Leaderboard kStarBoard{Constants::PrefsKey::LeaderboardKeys::TOTAL_STARS_KEY, "ml_board_000stars1"};

inline constexpr auto kSkinsAndThemesAchievementId = "ml_wardrobe_000all";
inline constexpr auto kTutorialAchievementId = "ml_tutorial_000001";

inline constexpr std::array kEnergyThresholds{24, 124, 224, 324, 424, 524, 624, 724, 824, 924, 1024};

}  // namespace game::built_in
