#pragma once

#include "engine/object.h"

namespace game {

/// Ends a won attempt: when the ghost enters the goal it is set on it and removed.
class GhostDestinationHandler : public engine::Component {
public:
    static engine::Event<>& OnDestination();

    bool IsDestinationReached() const { return _isDestinationReached; }

private:
    void OnTriggerEnter(engine::Object& other) override;

    bool _isDestinationReached = false;
};

}  // namespace game
