#pragma once

#include "engine/object.h"

namespace game {

/// The stack of open panels, so that close and back always act on the most recent one.
/// Panels that died with their scene are forgotten; one hidden by other means keeps its place.
class PanelManager {
public:
    /// Pushes and shows a panel, unless it is missing or already on the stack.
    static void SetActive(const engine::Ref<engine::Object>& activePanel);
    /// Opens a panel in place of the top one.
    static void ClosePreviousAndSetActive(const engine::Ref<engine::Object>& activePanel);
    static void CloseActivePanel();
    static void CloseAllPanels();

    static bool IsAnyPanelActive() { return CurrentActivePanel() != nullptr; }
    /// Null when no panel is open.
    static engine::Object* CurrentActivePanel();
};

}  // namespace game
