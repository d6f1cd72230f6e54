#pragma once

#include "scenes/playfield/art/outline.h"
#include "scenes/playfield/art/sketch.h"

/// Pictures of what the ghost flies through, at any size. All of them let the background show.
namespace scenes::looks {

Art JellyArt(const Outline& outline);
/// The disc of a gravity field, with teeth on its rim that point the way it pushes.
Art FieldArt(float radius, bool inward);
/// One of the arrow heads that stream through a field, ready turned: turning a sprite is slow without a graphics card.
Art FieldArrowArt(float degrees, bool inward);
/// The dashed way of a mover, which ends `halfLength` to either side.
Art TrackArt(float halfLength);
/// The dashed circle that the tips of a rotator sweep.
Art SweepArt(float radius);

}  // namespace scenes::looks
