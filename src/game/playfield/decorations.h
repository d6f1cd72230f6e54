#pragma once

#include "engine/object.h"

namespace game {

/// Removes its object as soon as anything leaves its trigger.
class OnExitDestroy : public engine::Component {
private:
    void OnTriggerExit(engine::Object& /*other*/) override { Owner().Destroy(); }
};

/// Starts the animator beside it at a random point, so that copies of one decoration don't move in step.
class RandomStartAnimation : public engine::Component {
private:
    void OnFirstFrame() override;
};

}  // namespace game
