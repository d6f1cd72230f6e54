/*
 * Draws one random start time from the app's generator and applies it on the first frame.
 */
#include "game/playfield/decorations.h"

#include "engine/animation.h"
#include "engine/app.h"

namespace game {

void RandomStartAnimation::OnFirstFrame() {
    auto& animator = Owner().Require<engine::Animator>();
    animator.SetNormalizedTime(engine::App::Current().random.Between(0, animator.CurrentState().seconds));
}

}  // namespace game
