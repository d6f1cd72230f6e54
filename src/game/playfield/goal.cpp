/*
 * Builds a ring of points for a line renderer, then paints it in the selected theme's colour,
 * brightened and fully opaque.
 */
#include "game/playfield/goal.h"

#include "game/core/logger.h"
#include "game/economy/inventory_manager.h"

namespace game {
namespace {

// Weighs the channels by how bright each looks to the eye: pure green scores 0.587 and passes as
// light, while pure red scores 0.299 and counts as dark.
bool IsDark(engine::Color color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b < 0.5f;
}

}  // namespace

engine::Color DrawCircle::AdjustColorBrightness(engine::Color color, float multiplier) {
    // Each channel is capped by itself: at a multiplier of 2.2, 0.3 becomes 0.66 but 0.5 stops at
    // 1, so strong colours drift towards white.
    const auto adjusted = [multiplier](float channel) { return std::clamp(channel * multiplier, 0.f, 1.f); };
    return {adjusted(color.r), adjusted(color.g), adjusted(color.b), color.a};
}

void DrawCircle::CreateCircle(int points, float radius) {
    _lineRenderer->points.clear();
    for (int i = 0; i < points; ++i) {
        // With 100 points the step is 3.6 degrees and the last point lies at 356.4, not on top of
        // the first.
        const float degrees = 360 * static_cast<float>(i) / static_cast<float>(points);
        _lineRenderer->points.push_back(engine::Vec2::FromDegrees(degrees) * radius);
    }

    const SharedItem theme = InventoryManager::Instance().GetSelectedThemeItem();
    _themeColor = theme ? theme->Color : engine::Color{};
    if (IsDark(_themeColor)) ULogger::Log("The Color is near to Drak");
    _themeColor = AdjustColorBrightness(_themeColor, _settings.colorMultiplier);
    const engine::Color opaque = _themeColor.WithAlpha(1);
    _lineRenderer->style = {_settings.startWidthOfLineRenderer, _settings.endWidthOfLineRenderer, opaque, opaque};
}

}  // namespace game
