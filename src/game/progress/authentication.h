#pragma once

#include <functional>

#include "engine/app.h"
#include "engine/routine.h"

namespace game {

/// Signs the player in to the games service.
class VedezavAuthenticationManager : public engine::Manager<VedezavAuthenticationManager> {
public:
    using Action = std::function<void()>;

    /// Activates the service, which signs in without a word if the player has agreed before.
    void StartAuthenticatingUser();
    /// Asks for an interactive sign-in. On success it sends the stored totals and the pending achievements, and then
    /// runs the first action; the second runs after every answer, last. Either may be empty, and both may run after
    /// their scene is gone.
    void ManualAuthenticationSignInbutton(Action onAuthenticationSuccessCallback = {},
                                          Action disablePausePanelCallback = {});
    /// Reports the unconfirmed achievements of all five lists again, one in each frame.
    engine::Routine IsPendingAchievementsReportedToGoogle();
    /// While achievements are being reported again, the screen waits for them, so that it shows them unlocked.
    void ShowGoogleAchievementsUI();

    /// Whether an interactive sign-in has succeeded in this run. The silent one doesn't count.
    bool IsGooglePlayGamesSignInComplete() const { return _isSignInComplete; }

private:
    engine::Routine FinishSignIn(platform::SignInStatus status, Action onSuccess, Action onAnswered);

    bool _isSignInComplete = false;
    /// How many re-reports are under way.
    int _reReports = 0;
    bool _isAchievementsScreenAwaited = false;
};

}  // namespace game
