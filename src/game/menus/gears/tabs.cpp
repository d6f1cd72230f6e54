/*
 * Runs a tab bar in which the tabs pass their pointer events to the parent, and the parent
 * restyles the whole bar. ResetTabs and ResetContents both work from the selected tab alone, so a
 * handler changes the selection first and then calls them.
 */
#include "game/menus/gears/tabs.h"

#include "game/audio/sound_manager.h"

namespace game {
namespace {

void SetLook(const TabButton& tab, engine::Color color, float size) {
    tab.TabButtonImage->color = color;
    tab.Owner().scale = {size, size};
}

}  // namespace

TabButton::TabButton(TabButtonsParent& tabButtonsParent, std::string header)
    : headerTextString(std::move(header)), _tabButtonsParent(tabButtonsParent) {}

void TabButton::OnPointerEnter() {
    _tabButtonsParent->OnTabEnter(*this);
}

void TabButton::OnPointerExit() {
    _tabButtonsParent->OnTabExit(*this);
}

void TabButton::OnClick(const engine::Pointer& /*pointer*/) {
    _tabButtonsParent->OnTabSelected(*this);
}

void TabButtonsParent::OnFirstFrame() {
    const auto& sections = TabContentTransform->Children();
    // Only sections that have a child of the bar at the same place are taken: with three tabs and
    // four sections, the fourth is never shown or hidden here.
    const std::size_t count = std::min(sections.size(), Owner().Children().size());
    for (std::size_t i = 0; i < count; ++i) _tabContentList.emplace_back(*sections[i]);
    ResetTabs();
    ResetContents();
}

void TabButtonsParent::OnTabEnter(TabButton& button) {
    ResetTabs();
    // The reset has just cleared any earlier hover look. The selected tab keeps its clicked look
    // even under the pointer.
    if (&button != _selectedTab.Get()) SetLook(button, hoverImageColor, hoverImageSize);
}

void TabButtonsParent::OnTabExit(TabButton& /*button*/) {
    ResetTabs();
}

void TabButtonsParent::OnTabSelected(TabButton& button) {
    PlayButtonSound();
    _selectedTab = button;
    ResetTabs();
    ResetContents();
}

void TabButtonsParent::ResetTabs() {
    if (tabButtonsList.empty()) return;
    for (const auto& tab : tabButtonsList) SetLook(*tab, idleImageColor, idleImageSize);
    // Before the first pick, ResetContents shows section 0, so the front of this list should be
    // the bar's first child for header and section to agree.
    const TabButton& selected = _selectedTab ? *_selectedTab : *tabButtonsList.front();
    SetLook(selected, clickedImageColor, clickedImageSize);
    gearHeaderText->SetText(selected.headerTextString);
}

void TabButtonsParent::ResetContents() {
    const std::size_t shown = _selectedTab ? _selectedTab->Owner().SiblingIndex() : 0;
    for (std::size_t i = 0; i < _tabContentList.size(); ++i) _tabContentList[i]->SetActive(i == shown);
}

}  // namespace game
