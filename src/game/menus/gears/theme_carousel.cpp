/*
 * Moves a strip so that the current page rests at the start position, with each page one pageStep
 * further on. A drag shifts the strip directly, and its end either turns the page or glides back.
 */
#include "game/menus/gears/theme_carousel.h"

#include "game/economy/inventory_manager.h"

namespace game {
namespace {

/// Screen pixels that a swipe must exceed to turn the page.
constexpr float kDragThreshold = engine::kScreenSize.x / 10;

}  // namespace

void ThemeSwipeContoller::OnCreate() {
    engine::Tweens::Reset();
    _maxPages = InventoryManager::Instance().GetThemesCount();
    _startTargetPosReference = _contentRect->position;
}

bool ThemeSwipeContoller::HasPages() {
    if (_maxPages == 0) _maxPages = InventoryManager::Instance().GetThemesCount();
    return _maxPages > 0;
}

engine::Vec2 ThemeSwipeContoller::PositionOf(int page) const {
    // With the default step, page 1 rests at the start position and page 3 at 2300 to the left of
    // it.
    return _startTargetPosReference + pageStep * static_cast<float>(page - 1);
}

void ThemeSwipeContoller::NextPage() {
    if (HasPages() && ++_currentPage > _maxPages) {
        _currentPage = 1;
        _contentRect->position = PositionOf(1 - _maxPages);
    }
    MovePage();
}

void ThemeSwipeContoller::PreviousPage() {
    if (HasPages() && --_currentPage < 1) {
        _currentPage = _maxPages;
        // Puts the strip one step past the last page, so that the wrap looks like an ordinary step
        // back: with four pages it glides from place 5 to 4.
        _contentRect->position = PositionOf(_maxPages + 1);
    }
    MovePage();
}

void ThemeSwipeContoller::MovePage() {
    engine::Tweens::Move(*_contentRect, PositionOf(_currentPage), tweentime, _tweenType);
}

void ThemeSwipeContoller::OnDrag(const engine::Pointer& pointer) {
    // Pointer positions are in screen pixels, so the pull is converted to local units. It counts
    // from the press, and is therefore added to the resting place and not to the strip's present
    // position.
    const engine::Vec2 pull = Owner().ToScreen().Inverse().Direction(pointer.position - pointer.pressPosition);
    _contentRect->position.x = PositionOf(_currentPage).x + pull.x;
}

void ThemeSwipeContoller::OnDragEnd(const engine::Pointer& pointer) {
    const float distance = pointer.position.x - pointer.pressPosition.x;
    if (std::abs(distance) <= kDragThreshold) {
        MovePage();
    } else if (distance > 0) {
        PreviousPage();
    } else {
        NextPage();
    }
}

}  // namespace game
