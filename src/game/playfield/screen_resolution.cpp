/*
 * Scales and centres the playfield so that its reference area fits the device's safe area, and
 * lays the wall and outline along the border of that area. Pixels are turned into viewport
 * fractions, and the camera turns those into world points. The scale is set first, then the border
 * is drawn, and the object is moved last.
 */
#include "game/playfield/screen_resolution.h"

#include <fmt/core.h>

#include "engine/app.h"
#include "game/core/analytics.h"
#include "game/core/logger.h"

namespace game {
namespace {

using engine::Vec2;

// Turns screen pixels into fractions of the screen, 0 to 1, which the camera expects.
Vec2 ToViewport(Vec2 screenPoint) {
    return {screenPoint.x / engine::kScreenSize.x, screenPoint.y / engine::kScreenSize.y};
}

std::string PointText(Vec2 point) {
    return fmt::format("({:.2f}, {:.2f})", point.x, point.y);
}

}  // namespace

void ScreenResolution::AdjustObjectsToScreenResolution() {
    const engine::Camera* camera = engine::App::Current().stage.MainCamera();
    if (!camera) {
        // Without a camera the object keeps its scale and position, and no wall or outline is
        // laid.
        Report("Camera not found while Adjusting Screen Resolution.");
        return;
    }
    const engine::Rect safeArea = engine::Platform().device.Info().safeArea;
    // Subtracting two world points cancels the camera's position and leaves the size of the safe
    // area in world units.
    const Vec2 room =
        camera->ViewportToWorld(ToViewport(safeArea.max)) - camera->ViewportToWorld(ToViewport(safeArea.min));
    // The smaller ratio wins, so that the whole field fits without being stretched. If the room is
    // 1.0 of the reference width but 0.8 of its height, the scale is 0.8 and space is left at the
    // sides.
    const float scale = std::min(room.x / ReferenceSafeWidthWorld(), room.y / ReferenceSafeHeightWorld());
    Owner().scale = {scale, scale};
    if (edgeCollider) DrawSafeAreaEdgeCollider();
    if (lineRenderer) DrawSafeAreaLine();
    CenterObjectInSafeArea(*camera, safeArea);
}

std::vector<Vec2> ScreenResolution::Corners() const {
    const Vec2 half{ReferenceSafeWidthWorld() / 2, ReferenceSafeHeightWorld() / 2};
    return {-half, {-half.x, half.y}, half, {half.x, -half.y}};
}

void ScreenResolution::DrawSafeAreaEdgeCollider() {
    std::vector<Vec2> points = Corners();
    ULogger::Log("test",
                 fmt::format("Safe area Edge Collider bounds: {0} (bottom-left), {1} (top-left), {2} (top-right), "
                             "{3} (bottom-right)",
                             PointText(points[0]), PointText(points[1]), PointText(points[2]), PointText(points[3])));
    // An edge shape is an open chain, so the first corner is repeated to close the wall; the
    // outline closes through its loop flag instead.
    points.push_back(points.front());
    edgeCollider->SetShape(engine::EdgeShape{std::move(points)});
}

void ScreenResolution::DrawSafeAreaLine() {
    lineRenderer->points = Corners();
    lineRenderer->loop = true;
}

void ScreenResolution::CenterObjectInSafeArea(const engine::Camera& camera, const engine::Rect& safeArea) {
    const Vec2 normalized = ToViewport(safeArea.Center());
    const Vec2 center = camera.ViewportToWorld(normalized);
    ULogger::Log("test",
                 fmt::format("Safe Area Applied for GO's, safeAreaCenterNormalized : {0} ; safeAreaCenterWorld : {1}",
                             PointText(normalized), PointText(center)));
    Owner().SetWorldPosition(center);
}

}  // namespace game
