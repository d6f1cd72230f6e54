/*
 * Moves the ghost from one portal to its exit and tints portals to suit the selected theme.
 * Entering the trigger starts a routine that plays the way in, waits briefly, moves the ghost and
 * plays the way out.
 */
#include "game/playfield/obstacles/teleporter.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/core/color_converter.h"
#include "game/core/constants.h"
#include "game/economy/inventory_manager.h"
#include "game/playfield/ghost/ghost_movement.h"

namespace game {
namespace {

/// Seconds from the start of the portal-in animation to the jump.
constexpr float kGhostVisiblityTime = 0.05f;

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kHexaValuesMap{{
    {"theme_1", "#FFB500FF"},
    {"theme_2", "#F5C400FF"},
    {"theme_3", "#06DBFFFF"},
    {"theme_4", "#FFDCC2FF"},
    {"theme_5", "#F4C90CFF"},
    {"theme_6", "#F6FF00FF"},
}};

// With no theme selected, or one whose id is not in the table, the portal is white.
std::string_view PortalColorOf(const SharedItem& theme) {
    for (const auto& [id, hex] : kHexaValuesMap) {
        if (theme && theme->Id == id) return hex;
    }
    return "#FFFFFFFF";
}

}  // namespace

void TeleporterObstacle::OnTriggerEnter(engine::Object& other) {
    auto* trail = other.Get<engine::TrailRenderer>();
    if (!IsGhost(other) || !trail) return;
    // Without this check, a ghost set down on an exit that is itself a teleporter would be sent
    // straight back, and so on without end.
    if ((other.WorldPosition() - Owner().WorldPosition()).Length() <= distance) return;
    // It would draw a line across the jump.
    trail->SetEnabled(false);
    StartRoutine(Teleporting(other));
}

// The ghost is held by a reference that can be tested, because it may be gone by the time the wait
// is over.
engine::Routine TeleporterObstacle::Teleporting(engine::Ref<engine::Object> ghost) {
    portalAnimation->Play(Constants::ObstaclesAnimations::PORTAL_IN);
    co_await engine::Seconds{kGhostVisiblityTime};
    // It flew on meanwhile, and may have reached the goal.
    if (!ghost || ghost->IsDoomed()) co_return;
    // The exit's position is read after the wait, so an exit that moves is met where it stands
    // now.
    ghost->SetWorldPosition(Portals->WorldPosition());
    ghost->SetWorldRotation(-Owner().WorldRotation());
    portalAnimation->Play(Constants::ObstaclesAnimations::PORTAL_OUT);
}

void PortalColorController::UpdateThePortalColor() {
    const std::string_view hex = PortalColorOf(InventoryManager::Instance().GetSelectedThemeItem());
    _portalSpriteRenderer->color = ColorConverter::Instance().ConverHexToRGB(hex);
}

}  // namespace game
