#include "game/playfield/ghost/ghost_destination_handler.h"

#include "engine/app.h"
#include "game/audio/sound_manager.h"
#include "game/levels/bounce_count.h"
#include "game/playfield/goal.h"

namespace game {

engine::Event<>& GhostDestinationHandler::OnDestination() {
    struct Arrived : engine::Event<> {};
    return engine::PerApp<Arrived>();
}

void GhostDestinationHandler::OnTriggerEnter(engine::Object& other) {
    if (!other.Get<Destination>()) return;
    // A field or a portal can still move a ghost that is out of bounces. That attempt is lost, and stays lost.
    if (BounceCountSO::Instance().BounceCount() < 0) return;
    _isDestinationReached = true;
    Owner().SetWorldPosition(other.WorldPosition());
    OnDestination().Raise();
    SoundManager::Instance()->PlayGhostEventSoundEffect(GhostEventSoundEffect::GhostWinSFX);
    Owner().Destroy();
}

}  // namespace game
