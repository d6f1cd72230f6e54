/*
 * Open panels form a stack that is held per app. Each operation reaches it through LivePanels,
 * which first drops references whose object is gone, so the back of the list is the most recent
 * panel that still exists. Opening pushes and shows; closing pops and hides.
 */
#include "game/core/panel_manager.h"

#include <algorithm>

#include "engine/app.h"

namespace game {
namespace {

using Panel = engine::Ref<engine::Object>;

struct PanelStack : std::vector<Panel> {};

PanelStack& LivePanels() {
    auto& panelStack = engine::PerApp<PanelStack>();
    std::erase_if(panelStack, [](const Panel& panel) { return !panel; });
    return panelStack;
}

}  // namespace

void PanelManager::SetActive(const Panel& activePanel) {
    PanelStack& panels = LivePanels();
    if (!activePanel || std::ranges::find(panels, activePanel.Get(), &Panel::Get) != panels.end()) return;
    panels.push_back(activePanel);
    activePanel->SetActive(true);
}

void PanelManager::ClosePreviousAndSetActive(const Panel& activePanel) {
    // A panel already on top is left open, and SetActive then finds it on the stack and does
    // nothing.
    if (CurrentActivePanel() != activePanel.Get()) CloseActivePanel();
    SetActive(activePanel);
}

void PanelManager::CloseActivePanel() {
    engine::Object* top = CurrentActivePanel();
    if (!top) return;
    // The pop also happens for a panel that is already hidden, which is what lets CloseAllPanels
    // come to an end.
    LivePanels().pop_back();
    if (top->IsActiveInHierarchy()) top->SetActive(false);
}

void PanelManager::CloseAllPanels() {
    while (IsAnyPanelActive()) CloseActivePanel();
}

engine::Object* PanelManager::CurrentActivePanel() {
    const PanelStack& panels = LivePanels();
    return panels.empty() ? nullptr : panels.back().Get();
}

}  // namespace game
