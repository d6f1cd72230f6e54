#pragma once

#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/object.h"

class b2Body;

namespace engine {

struct CircleShape {
    float radius = 0;
};

struct BoxShape {
    Vec2 size;
};

/// A convex polygon; see `IsValidPolygon`.
struct PolygonShape {
    std::vector<Vec2> points;
};

/// A wall from point to point around the playfield. Whatever presses on a body, it stays inside the wall's bounds.
struct EdgeShape {
    std::vector<Vec2> points;
};

/// In the space of the collider's object.
using Shape = std::variant<CircleShape, BoxShape, PolygonShape, EdgeShape>;

/// Three to eight corners of a convex outline, in either order, with no two of them almost in one place.
bool IsValidPolygon(std::span<const Vec2> points);

/// Gives its object a shape in the physics world. Solids are mirrors: a body leaves them in the mirrored direction, at
/// the speed it came with times its `bounciness`.
class Collider : public Component {
public:
    enum class Kind {
        /// Stays where its object is at the first physics step after it was enabled.
        Solid,
        /// Follows its object. A move made in `OnPhysicsStep` is drawn smoothly between the steps.
        MovingSolid,
        /// Stops nothing, and reports the bodies that overlap it.
        Trigger,
    };

    explicit Collider(Shape shape, Kind kind = Kind::Solid) : _shape(std::move(shape)), _kind(kind) {}

    const Shape& GetShape() const { return _shape; }
    void SetShape(Shape shape);
    bool IsTrigger() const { return _kind == Kind::Trigger; }
    /// Whether a point of the world lies inside the running collider.
    bool OverlapPoint(Vec2 point);

private:
    friend class Physics;

    void OnEnable() override;
    void OnDisable() override;

    Shape _shape;
    Kind _kind;
    b2Body* _body = nullptr;
    /// Where the object was before and after the last step.
    Vec2 _previous;
    Vec2 _current;
};

/// Lets the circle collider beside it fly and bounce: mass 1, no gravity, no spin, and by default no drag and no loss
/// in a bounce. Setting the object's position teleports it; its rotation is only a matter of looks.
class RigidBody : public Component {
public:
    /// World units a second. A body left to crawl at next to nothing comes to a full stop.
    Vec2 velocity;
    /// World units a second that the body's speed loses in each second, until it stops.
    float drag = 0;
    /// Added to `drag` for each unit of force on the body, as if the force pressed it onto a floor.
    float grip = 0;
    /// Below `crawlSpeed`, the drag grows steadily as the body slows, by up to `settling` at a standstill.
    float crawlSpeed = 0;
    float settling = 0;
    /// The part of its speed that the body keeps in each step in which a solid turns it. Its direction stays a
    /// mirror's.
    float bounciness = 1;

    /// Pushes throughout the next physics step.
    void AddForce(Vec2 force) { _force += force; }

private:
    friend class Physics;

    Vec2 _force;
};

/// The physics world. Contact and trigger callbacks are delivered after each step, when anything may be changed.
class Physics {
public:
    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    /// The objects whose colliders, solid or trigger, overlap a circle of the world.
    std::vector<Object*> OverlapCircle(Vec2 center, float radius);
    /// Whether the world has a body that flies or a solid that moves.
    bool HasMovers() const;

private:
    friend class App;
    friend class Collider;

    struct World;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Brings the bodies up to date with the objects.
    void Sync();
    void CreateBody(Collider& collider);
    /// Comes before the components' `OnPhysicsStep`.
    void BeginStep();
    void Step();
    void Integrate();
    void DeliverCollisions();
    void DeliverTriggers();
    /// Has moving things drawn `fraction` of the way through the last step.
    void Interpolate(float fraction);
    static void Deliver(Collider& first, Collider& second, void (Component::*callback)(Object&));

    std::unique_ptr<World> _world;
};

}  // namespace engine
