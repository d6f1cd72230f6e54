/*
 * Fits an object to the usable part of the screen, scrolls a list to an item and tells menu scenes
 * from the rest by name.
 */
#include "game/core/ui_helpers.h"

#include "engine/app.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {

void UISafeAreaHelper::ApplySafeArea() {
    if (!Owner().GetInParents<engine::Canvas>()) return;
    const auto asFraction = [](engine::Vec2 pixels) {
        return engine::Vec2{pixels.x / engine::kScreenSize.x, pixels.y / engine::kScreenSize.y};
    };
    // Anchors are fractions of the parent, so the pixel corners are divided by the screen size.
    const engine::Rect& safeArea = engine::Platform().device.Info().safeArea;
    Owner().anchorMin = asFraction(safeArea.min);
    Owner().anchorMax = asFraction(safeArea.max);
    ULogger::Log("test", "Safe Area Applied");
}

void ScrollViewObject::ScrollToButtonPosition(const engine::Ref<engine::ScrollView>& scrollRect,
                                              const engine::Ref<engine::Object>& startObject) {
    if (!scrollRect) return;
    // Positions run negative down from the top, and half the height leads from the item's middle
    // to its upper edge: y -300 with height 100 gives 250.
    const float offset = startObject ? -startObject->position.y - startObject->sizeDelta.y / 2 : 0;
    const float maximum = scrollRect->Content().Size().y - scrollRect->Viewport().Size().y;
    // Capped so that tall content stops with its end at the viewport's lower edge.
    scrollRect->Content().position.y = offset < 0 ? 0 : std::min(offset, maximum);
}

bool IsInMenus() {
    const std::string& scene = ActiveSceneName();
    return scene == Constants::SceneNames::MAIN_MENU_SCENE_NAME ||
           scene == Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME;
}

}  // namespace game
