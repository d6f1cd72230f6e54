#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

enum class SignInStatus { Success, InternalError, Canceled };

/// Achievements and leaderboards. Answers arrive in a later frame, on the main thread.
class GamesService {
public:
    using Completion = std::function<void(bool succeeded)>;

    virtual ~GamesService() = default;

    virtual void EnableDebugLog() = 0;
    /// Signs in without a word if the player has agreed before.
    virtual void Activate() = 0;
    virtual bool IsSignedIn() const = 0;
    /// May put a system screen over the game.
    virtual void SignIn(std::function<void(SignInStatus)> done) = 0;

    virtual void ReportProgress(std::string_view achievementId, double percent, Completion done) = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(std::string_view leaderboardId) = 0;
};

}  // namespace platform
