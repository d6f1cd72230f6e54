#pragma once

#include <vector>

#include "engine/drawing.h"
#include "engine/physics.h"

namespace game {

/// Fits its object, the root of a playfield, into the screen's safe area and lays out the wall around it. It acts once,
/// when it is created.
class ScreenResolution : public engine::Component {
public:
    float ReferenceSafeWidthWorld() const { return referenceSafeWidth / engine::Camera::kPixelsPerUnit; }
    float ReferenceSafeHeightWorld() const { return referenceSafeHeight / engine::Camera::kPixelsPerUnit; }

    /// The screen that levels are laid out for, in pixels.
    float referenceSafeWidth = 720;
    float referenceSafeHeight = 1500;
    /// The wall and its outline; either may be left out.
    engine::Ref<engine::Collider> edgeCollider;
    engine::Ref<engine::LineRenderer> lineRenderer;

private:
    void OnCreate() override { AdjustObjectsToScreenResolution(); }
    void AdjustObjectsToScreenResolution();
    void DrawSafeAreaEdgeCollider();
    void DrawSafeAreaLine();
    void CenterObjectInSafeArea(const engine::Camera& camera, const engine::Rect& safeArea);
    /// Clockwise from the bottom left.
    std::vector<engine::Vec2> Corners() const;
};

}  // namespace game
