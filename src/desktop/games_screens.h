#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// An achievement or a leaderboard, as the service's configuration describes it.
struct GamesEntry {
    std::string id;
    std::string name;
    std::string description;
};

struct AchievementRow {
    GamesEntry achievement;
    bool unlocked = false;
};

void ShowAchievementsScreen(std::vector<AchievementRow> rows);
void ShowLeaderboardScreen(const GamesEntry& board, std::optional<std::int64_t> score);

}  // namespace desktop
