/*
 * Signs the player in to the games service and, on success, brings the service up to date before
 * running the caller's actions. The answer to an interactive sign-in starts FinishSignIn as a
 * routine, which sends the stored totals, waits for the achievement re-reports and then runs the
 * actions. The re-reports and the achievements screen share a counter and a flag: a screen asked
 * for during a re-report is remembered and opens when the last one ends.
 */
#include "game/progress/authentication.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "game/core/analytics.h"
#include "game/core/logger.h"
#include "game/progress/achievement_reporting.h"
#include "game/progress/game_progress_manager.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

/// All five: the tutorial and wardrobe rules may not fire again for a long while, or ever.
constexpr std::array kListsReportedAgain{AchievementType::Level, AchievementType::Stars, AchievementType::Energy,
                                         AchievementType::SkinsAndThemes, AchievementType::TutorialCompletion};

}  // namespace

void VedezavAuthenticationManager::StartAuthenticatingUser() {
    ULogger::Log("GooglePlay Authentication has started...");
    if (IsDebugBuild()) engine::Platform().games.EnableDebugLog();
    engine::Platform().games.Activate();
}

void VedezavAuthenticationManager::ManualAuthenticationSignInbutton(Action onAuthenticationSuccessCallback,
                                                                    Action disablePausePanelCallback) {
    try {
        // The actions are moved into the callback, which owns them until the answer comes.
        // FinishSignIn takes them by value, because it can be suspended for many frames and
        // outlive the callback.
        engine::Platform().games.SignIn([onSuccess = std::move(onAuthenticationSuccessCallback),
                                         onAnswered = std::move(disablePausePanelCallback)](auto status) {
            engine::App::Current().StartRoutine(Instance().FinishSignIn(status, onSuccess, onAnswered));
        });
    } catch (const std::exception& exception) {
        Report(
            fmt::format("Google Play Games Authentication Failed while attempting Manual Authentication in "
                        "VedezavAuthenticationManager: {0}.",
                        exception.what()));
    }
}

engine::Routine VedezavAuthenticationManager::IsPendingAchievementsReportedToGoogle() {
    // Counted, since two runs can overlap: the count then goes 2, 1, 0. The try block keeps an
    // exception from skipping the decrement, which would leave the screen waiting for good.
    ++_reReports;
    try {
        const GameProgressManager::Reporter reporter =
            engine::Bind(GoogleAchievementsManager::Instance(), &GoogleAchievementsManager::HandleAchievement);
        for (const AchievementType type : kListsReportedAgain) {
            co_await GameProgressManager::Instance().ReportPendingAchievementsAsync(type, reporter);
        }
    } catch (const std::exception& exception) {
        Report(fmt::format(
            "Exception Occured in IsPendingAchievementsReportedToGoogle() in VedezavAuthenticationManager Class : {}",
            exception.what()));
    }
    // The decrement comes first, so ShowGoogleAchievementsUI finds 0 and doesn't defer again. The
    // exchange is evaluated only at 0, so a run that ends earlier leaves the request standing, and
    // it clears the flag so that one request opens one screen.
    if (--_reReports == 0 && std::exchange(_isAchievementsScreenAwaited, false)) ShowGoogleAchievementsUI();
}

void VedezavAuthenticationManager::ShowGoogleAchievementsUI() {
    if (_reReports > 0) {
        _isAchievementsScreenAwaited = true;
        return;
    }
    engine::Platform().games.ShowAchievements();
}

engine::Routine VedezavAuthenticationManager::FinishSignIn(platform::SignInStatus status, Action onSuccess,
                                                           Action onAnswered) {
    switch (status) {
        case platform::SignInStatus::Success:
            // Set before the first wait, so IsGooglePlayGamesSignInComplete is already true while
            // the re-reports run.
            _isSignInComplete = true;
            // Whatever was earned or counted while signed out reaches the service before the player looks at it.
            GoogleLeaderboardManager::Instance().ReportStoredTotals();
            co_await IsPendingAchievementsReportedToGoogle();
            if (onSuccess) ReportFailure(onSuccess);
            ULogger::Log("Login with Google Play games successful.");
            break;
        case platform::SignInStatus::InternalError:
            Report(
                "Google Play Games Authentication Failed due to internal Error while attempting Manual "
                "Authentication.");
            break;
        case platform::SignInStatus::Canceled:
            Report("Google Play Games Authentication Failed User Cancelled Manual Authentication.");
            break;
    }
    if (onAnswered) onAnswered();
}

}  // namespace game
