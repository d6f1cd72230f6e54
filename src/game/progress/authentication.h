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
    /// Asks for an interactive sign-in. The first action runs on success, the second after every answer; on success it
    /// waits for the pending achievements. Either may be empty, and both may run after their scene is gone.
    void ManualAuthenticationSignInbutton(Action onAuthenticationSuccessCallback = {},
                                          Action disablePausePanelCallback = {});
    /// Reports the unconfirmed achievements for levels, stars and lives again, one in each frame.
    engine::Routine IsPendingAchievementsReportedToGoogle();
    void ShowGoogleAchievementsUI();

    /// Whether an interactive sign-in has succeeded in this run. The silent one doesn't count.
    bool IsGooglePlayGamesSignInComplete() const { return _isSignInComplete; }

private:
    engine::Routine FinishSignIn(platform::SignInStatus status, Action onSuccess, Action onAnswered);

    bool _isSignInComplete = false;
};

}  // namespace game
