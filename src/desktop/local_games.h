#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/games_screens.h"
#include "platform/games_service.h"
#include "platform/log.h"
#include "platform/network.h"
#include "platform/preferences.h"

namespace desktop {

/// A games service with one player, whose profile stays on this machine. Offline its calls fail, as a real one's do,
/// and a call succeeds only once the profile is saved.
class LocalGames final : public platform::GamesService {
public:
    /// `configFile` lists the achievements and the leaderboards; throws when it doesn't.
    LocalGames(const std::filesystem::path& configFile, platform::Preferences& profile,
               const platform::Network& network, platform::Log& log);

    void EnableDebugLog() override { _debugLog = true; }
    void Activate() override;
    bool IsSignedIn() const override { return _signedIn; }
    void SignIn(std::function<void(platform::SignInStatus)> done) override;

    void ReportProgress(std::string_view achievementId, double percent, Completion done) override;
    void ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) override;

    void ShowAchievements() override;
    void ShowLeaderboard(std::string_view leaderboardId) override;

private:
    bool IsAvailable() const { return _signedIn && _network.IsReachable(); }
    std::optional<std::int64_t> Score(std::string_view leaderboardId) const;
    void Agree();
    void FinishSignIn(platform::SignInStatus status);
    /// Tells `done` whether the profile reached the disk.
    void Save(std::function<void(bool saved)> done);
    void Answer(std::string_view id, bool succeeded, Completion done);

    std::vector<GamesEntry> _achievements;
    std::vector<GamesEntry> _leaderboards;
    platform::Preferences& _profile;
    const platform::Network& _network;
    platform::Log& _log;
    /// All who asked while the one dialog is up.
    std::vector<std::function<void(platform::SignInStatus)>> _awaitingSignIn;
    bool _signedIn = false;
    bool _debugLog = false;
};

}  // namespace desktop
