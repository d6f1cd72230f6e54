#pragma once

#include <string>

#include "engine/animation.h"
#include "engine/app.h"

namespace game {

/// Every change of scene that the player starts goes through here. Offline, the request is dropped and the no-internet
/// panel shows. While a transition runs, touches and the back key do nothing and further requests are ignored.
///
/// Its object, with the curtain and the panel, must survive scene loads.
class SceneTransitionManager : public engine::UniqueComponent<SceneTransitionManager> {
public:
    /// The gate. Offline, it shows the toast and the no-internet panel.
    bool HasInternetConnection() const { return IsInternetAvailable(); }
    bool IsInternetAvailable() const;

    /// Loads a scene at once, without the curtain.
    void LoadScene(const std::string& sceneName);
    void LoadMainMenuSceneTransit();
    /// A name that the build's scene list lacks only logs a warning.
    void LoadSceneNameTransit(const std::string& sceneName);
    void LoadLevelSceneTransit(const std::string& sceneName) { LoadSceneNameTransit(sceneName); }

    /// Whether a transition runs. It has the last word on the time scale until it ends.
    static bool IsInTransition() { return Instance() && Instance()->_inTransition; }

    /// The curtain, with the triggers "LevelEnd" to close and "LevelStart" to open. It must run in unscaled time.
    engine::Ref<engine::Animator> transitionAnimator;
    engine::Ref<engine::Object> noInternetConnectionPanel;

private:
    void OnCreate() override { Register(); }

    bool AcceptsRequest() const { return !_inTransition && HasInternetConnection(); }
    engine::Routine LevelTransition(std::string sceneName);

    bool _inTransition = false;
};

}  // namespace game
