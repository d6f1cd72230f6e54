#pragma once

#include "engine/animation.h"
#include "engine/drawing.h"

namespace game {

/// A trigger that sends the ghost on to an exit, with its velocity unchanged. It costs no bounce.
class TeleporterObstacle : public engine::Component {
public:
    /// The exit.
    engine::Ref<engine::Object> Portals;
    /// The ghost's animator, with the states "ghostPortalIn" and "ghostPortalOut".
    engine::Ref<engine::Animator> portalAnimation;
    /// A ghost that turns up this near the centre was set down by another teleporter, and is left alone.
    float distance = 0.3f;

private:
    void OnTriggerEnter(engine::Object& other) override;
    engine::Routine Teleporting(engine::Ref<engine::Object> ghost);
};

/// Tints a portal with the colour that stands out on the selected theme.
class PortalColorController : public engine::Component {
public:
    explicit PortalColorController(engine::SpriteRenderer& portalSpriteRenderer)
        : _portalSpriteRenderer(portalSpriteRenderer) {}

private:
    void OnFirstFrame() override { UpdateThePortalColor(); }
    void UpdateThePortalColor();

    engine::Ref<engine::SpriteRenderer> _portalSpriteRenderer;
};

}  // namespace game
