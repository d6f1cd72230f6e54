#pragma once

#include <string>
#include <vector>

#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

class TabButtonsParent;

/// One tab of a tab bar. Its object carries the image that the bar tints.
class TabButton : public engine::Control {
public:
    TabButton(TabButtonsParent& tabButtonsParent, std::string header);

    /// What the header shows while this tab is selected.
    const std::string headerTextString;
    engine::Ref<engine::Image> TabButtonImage;

private:
    void OnCreate() override { TabButtonImage = Owner().Get<engine::Image>(); }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnClick(const engine::Pointer& pointer) override;

    engine::Ref<TabButtonsParent> _tabButtonsParent;
};

/// A tab bar, whose children are the tabs. Each tab shows the section at its own place in the content container.
/// Until the player picks a tab, the first one passes for selected.
class TabButtonsParent : public engine::Component {
public:
    void OnTabEnter(TabButton& button);
    void OnTabExit(TabButton& button);
    void OnTabSelected(TabButton& button);

    std::vector<engine::Ref<TabButton>> tabButtonsList;
    engine::Color hoverImageColor;
    float hoverImageSize = 1.01f;
    engine::Color clickedImageColor;
    float clickedImageSize = 1.01f;
    engine::Color idleImageColor;
    float idleImageSize = 1.1f;
    engine::Ref<engine::Text> gearHeaderText;
    engine::Ref<engine::Object> TabContentTransform;

private:
    void OnFirstFrame() override;
    /// Gives every tab the look that it has with no pointer on it, and the header its text.
    void ResetTabs();
    /// Shows the selected tab's section, if it has one, and hides the others.
    void ResetContents();

    engine::Ref<TabButton> _selectedTab;
    std::vector<engine::Ref<engine::Object>> _tabContentList;
};

}  // namespace game
