#pragma once

#include "engine/animation.h"
#include "engine/input.h"

namespace game {

/// Pages through a strip with one page for each theme, by swipe or by call, and wraps round at both ends.
/// The strip follows the finger during a swipe.
class ThemeSwipeContoller : public engine::Control {
public:
    /// The strip must stand at the first page when the carousel wakes.
    ThemeSwipeContoller(engine::Object& contentRect, engine::Ease tweenType)
        : _contentRect(contentRect), _tweenType(tweenType) {}

    void NextPage();
    void PreviousPage();
    /// Glides the strip to the current page.
    void MovePage();

    /// Counted from 1.
    int CurrentPage() const { return _currentPage; }

    /// How the strip moves from one page to the next.
    engine::Vec2 pageStep{-1150, 0};
    /// Seconds.
    float tweentime = 0.25f;

private:
    void OnCreate() override;
    bool TakesDrags() const override { return true; }
    void OnDrag(const engine::Pointer& pointer) override;
    void OnDragEnd(const engine::Pointer& pointer) override;

    /// A carousel that woke before the inventory takes its page count here, as soon as there is one.
    bool HasPages();
    /// Where the strip rests for a page, also for one beyond either end.
    engine::Vec2 PositionOf(int page) const;

    engine::Ref<engine::Object> _contentRect;
    engine::Ease _tweenType;
    int _maxPages = 0;
    int _currentPage = 1;
    engine::Vec2 _startTargetPosReference;
};

}  // namespace game
