/*
 * Moves two kinds of obstacle, one along a line and one about its centre. The slider works out its
 * two turning targets once, on the first frame, and then steps between them at the physics rate.
 * The rotator keeps a running clock and turns by the time of each drawn frame.
 */
#include "game/playfield/obstacles/moving_obstacles.h"

#include "engine/app.h"
#include "game/playfield/screen_resolution.h"

namespace game {

void HorizontallyMovingObstacle::OnFirstFrame() {
    const float half = GetHalfReferencesSafeWidthInWorldPosition();
    const float y = Owner().WorldPosition().y;
    _minimumDistance = GetSpriteWidth() * _settings.distance;
    _leftEdgeOfTheScreen = {-half, y};
    _rightEdgeOfTheScreen = {half, y};
    UpdateTargetPosition();
}

float HorizontallyMovingObstacle::GetHalfReferencesSafeWidthInWorldPosition() const {
    return engine::Ref(Owner().GetInParents<ScreenResolution>())->ReferenceSafeWidthWorld() / 2;
}

float HorizontallyMovingObstacle::GetSpriteWidth() const {
    return Owner().Require<engine::SpriteRenderer>().Bounds().Size().x;
}

// Shifts the stored edges in place, so it must run once, after they are set; a second call would
// narrow the path again. With edges at ±3.6, a width of 1 and a divisor of 2, the targets become
// ±3.1.
void HorizontallyMovingObstacle::UpdateTargetPosition() {
    _objectSpriteHalfWidth = GetSpriteWidth() / _settings.halfWidth;
    _leftEdgeOfTheScreen.x += _objectSpriteHalfWidth;
    _rightEdgeOfTheScreen.x -= _objectSpriteHalfWidth;
    _tragetPosition = _settings.isCenterObstacle ? _leftEdgeOfTheScreen : _rightEdgeOfTheScreen;
}

void HorizontallyMovingObstacle::ObstacleFunctionality() {
    const engine::Vec2 position = Owner().WorldPosition();
    if ((_tragetPosition - position).Length() <= _minimumDistance) {
        // The exact comparison works because the target is at all times a copy of one of the two
        // edges.
        _tragetPosition = _tragetPosition == _leftEdgeOfTheScreen ? _rightEdgeOfTheScreen : _leftEdgeOfTheScreen;
    }
    Owner().SetWorldPosition(
        engine::MoveTowards(position, _tragetPosition, _settings.moveSpeed * engine::kPhysicsStep));
}

void RotatingObstacles::ObstacleFunctionality() {
    const float seconds = engine::DeltaTime();
    _rotation_time += seconds;
    if (_rotation_time >= _duration_time) {
        _isClockwise = !_isClockwise;
        // The clock is not reset, so each limit is about double the last: a reversal noticed at
        // 5.02 seconds sets the next at 10.02.
        _duration_time += _rotation_time;
    }
    const float direction = _isClockwise ? 1 : -1;
    Owner().rotation += kRotationAngle * direction * seconds * _rotationSpeed;
}

}  // namespace game
