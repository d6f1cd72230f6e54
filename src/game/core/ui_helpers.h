#pragma once

#include "engine/object.h"
#include "engine/widgets.h"

namespace game {

/// Anchors its object to the screen's safe area, once, when it is created. Its parent must cover the canvas.
class UISafeAreaHelper : public engine::Component {
private:
    void OnCreate() override { ApplySafeArea(); }
    void ApplySafeArea();
};

/// Lets its object live until the app ends.
class PersistAcrossScenes : public engine::Component {
private:
    void OnCreate() override { Owner().KeepAcrossScenes(); }
};

class ScrollViewObject {
public:
    /// Brings an item, anchored at the top of the content, to the top of the view at once. No item means the very top.
    static void ScrollToButtonPosition(const engine::Ref<engine::ScrollView>& scrollRect,
                                       const engine::Ref<engine::Object>& startObject = {});
};

class CustomExtensions {
public:
    /// Looks on the component's own object, then on its ancestors.
    template <class T>
    static bool TryGetComponentInParent(const engine::Component& childComponent, engine::Ref<T>& component) {
        component = childComponent.Owner().GetInParents<T>();
        return static_cast<bool>(component);
    }
};

/// Whether the active scene is the main menu or the level selection.
bool IsInMenus();

}  // namespace game
