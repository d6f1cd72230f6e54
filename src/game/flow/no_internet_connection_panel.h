#pragma once

#include <functional>

#include "engine/object.h"

namespace game {

/// The panel that shows while the game is offline. While it does, the back key is its retry button and nothing else.
class NoInternetConnectionPanel : public engine::Component {
public:
    /// Runs once, at the next retry that finds a connection. It replaces any earlier callback.
    void SetOnInternetActiveCallback(std::function<void()> onWin) { _onWinCallback = std::move(onWin); }
    /// Once online, catches up on whatever the back end's start-up has missed and hides the panel.
    void NoInternetConnectionPanelRetryButton();

private:
    void OnEnable() override;

    std::function<void()> _onWinCallback;
};

}  // namespace game
