/*
 * Runs Box2D under the scene, moving bodies with its own rules for speed and turning touches and
 * overlaps into component callbacks. An enabled collider waits in a list until the next sync
 * builds its body. A step then copies outside moves into Box2D, integrates, writes positions back
 * to the objects, and reports collisions before triggers. Between steps, interpolation shifts only
 * how objects are drawn. The start of a step must be announced before moving solids are moved,
 * since that records where they came from.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>

#include "engine/app.h"

namespace engine {
namespace {

/// Below this speed a body that nothing pushes has stopped.
constexpr float kRestSpeed = 0.01f;
/// A moving solid nudges a body along in jerks; contacts this few steps apart are still one touch.
constexpr std::uint64_t kMovingTouchGap = 6;
/// How far a squeezed body may sink into the playfield's wall. An ordinary bounce never gets that deep.
constexpr float kWallGive = 0.03f;

b2Vec2 ToBox2d(Vec2 vector) {
    return {vector.x, vector.y};
}

Vec2 FromBox2d(b2Vec2 vector) {
    return {vector.x, vector.y};
}

// Holds for fixtures made by `CreateBody`, which stores the collider's address in the user data.
Collider& ColliderOf(b2Fixture* fixture) {
    return *reinterpret_cast<Collider*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

bool Overlap(const b2Shape& shape, const b2Transform& transform, const b2Body& body) {
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (b2TestOverlap(&shape, 0, fixture->GetShape(), 0, transform, body.GetTransform())) return true;
    }
    return false;
}

/// Two colliders that touch or overlap.
struct Pair {
    Collider* first;
    Collider* second;

    bool Holds(const Collider& collider) const { return first == &collider || second == &collider; }
    // Order does not matter: {a, b} equals {b, a}. This relies on the two colliders of a pair
    // being different.
    bool operator==(const Pair& other) const { return Holds(*other.first) && Holds(*other.second); }
};

/// Adds the fixtures of a shape to a body.
struct FixtureMaker {
    b2Body& body;
    b2FixtureDef definition;
    Vec2 scale;

    void Make(const b2Shape& shape) {
        definition.shape = &shape;
        // Box2D clones the shape, so the callers' local shapes may go out of scope afterwards.
        body.CreateFixture(&definition);
    }
    void operator()(const CircleShape& circle) {
        b2CircleShape shape;
        // `Transform::Scale` shows mirroring as a negative y, hence the absolute value. The larger
        // axis wins, as a circle cannot become an ellipse: radius 0.5 at scale (2, -3) gives 1.5.
        shape.m_radius = circle.radius * std::max(scale.x, std::abs(scale.y));
        Make(shape);
    }
    void operator()(const BoxShape& box) {
        b2PolygonShape shape;
        // `SetAsBox` takes half extents, so a width of 4 at scale 1 is passed as 2.
        shape.SetAsBox(box.size.x * scale.x / 2, box.size.y * std::abs(scale.y) / 2);
        Make(shape);
    }
    void operator()(const PolygonShape& polygon) {
        // The points are checked before scaling. The exception leaves `CreateBody` and ends in the
        // guard in `Sync`.
        if (!IsValidPolygon(polygon.points)) throw std::invalid_argument("A collider's polygon is not valid");
        std::vector<b2Vec2> corners;
        corners.reserve(polygon.points.size());
        for (const Vec2 point : polygon.points) corners.push_back(ToBox2d(point * scale));
        b2PolygonShape shape;
        shape.Set(corners.data(), static_cast<int32>(corners.size()));
        Make(shape);
    }
    void operator()(const EdgeShape& edges) {
        // Joins neighbouring points without closing the loop: four points give three edges, and
        // fewer than two give none.
        for (std::size_t i = 1; i < edges.points.size(); ++i) {
            b2EdgeShape shape;
            shape.SetTwoSided(ToBox2d(edges.points[i - 1] * scale), ToBox2d(edges.points[i] * scale));
            Make(shape);
        }
    }
};

}  // namespace

bool IsValidPolygon(std::span<const Vec2> points) {
    constexpr float kLeastDistance = 0.02f;
    const std::size_t count = points.size();
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    // Either winding is accepted; the sign makes depths positive on the inner side for both.
    const float winding = std::copysign(1.f, (points[1] - points[0]).Cross(points[2] - points[1]));
    // Convex: every other corner lies clearly on the inner side of each edge.
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 edge = points[(i + 1) % count] - points[i];
        // Written as a negated comparison so that NaN coordinates are rejected too.
        if (!(edge.Length() >= kLeastDistance)) return false;
        // Starts at 2 because corners i and i + 1 are the ends of the edge itself and have depth
        // 0.
        for (std::size_t k = 2; k < count; ++k) {
            const float depth = winding * edge.Normalized().Cross(points[(i + k) % count] - points[i]);
            if (!(depth >= kLeastDistance)) return false;
        }
    }
    return true;
}

void Collider::SetShape(Shape shape) {
    _shape = std::move(shape);
    if (!IsRunning()) return;
    // Goes through `Remove` and `Add`, so running overlaps end with `OnTriggerExit` and known
    // contacts are forgotten. If the new shape still touches, the next step reports it as new.
    OnDisable();
    OnEnable();
}

bool Collider::OverlapPoint(Vec2 point) {
    // Builds a waiting body and takes in outside moves, so the answer fits the scene as it is now.
    App::Current().physics->Sync();
    if (!_body) return false;
    for (const b2Fixture* fixture = _body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->TestPoint(ToBox2d(point))) return true;
    }
    return false;
}

void Collider::OnEnable() {
    App::Current().physics->Add(*this);
}

void Collider::OnDisable() {
    App::Current().physics->Remove(*this);
}

// Box2D's world with the lists that drive it. They hold plain pointers, which `Remove` must take
// out; `touched` is the exception, being cleared at the start of each integration.
struct Physics::World : b2ContactListener {
    struct Flier {
        Collider* collider;
        Ref<RigidBody> body;
    };

    struct Contact {
        Pair pair;
        /// The last step in which the pair still counts as touching.
        std::uint64_t until;
    };

    // The bounds are in world space and computed once, with the body, so a wall must not be moved
    // while enabled.
    struct Wall {
        Collider* collider;
        Rect bounds;
    };

    World() { box2d.SetContactListener(this); }

    // Catches touches that begin and end within one step. `Integrate` adds those that still last
    // after it.
    void BeginContact(b2Contact* contact) override { Note(*contact); }
    void Note(b2Contact& contact) {
        const Pair pair{&ColliderOf(contact.GetFixtureA()), &ColliderOf(contact.GetFixtureB())};
        // Bodies can meet through several fixtures, but the pair is noted once.
        if (std::ranges::find(touched, pair) == touched.end()) touched.push_back(pair);
    }

    b2World box2d{b2Vec2_zero};
    std::uint64_t step = 0;
    /// Enabled, but still without a body: it is made when needed, once the scene has been laid out.
    std::vector<Collider*> unborn;
    // Every collider that has a body, triggers included.
    std::vector<Collider*> colliders;
    std::vector<Collider*> movingSolids;
    std::vector<Flier> fliers;
    std::vector<Wall> walls;
    /// The pairs that touched at some moment of the current step.
    std::vector<Pair> touched;
    // Touches already reported, kept so that a lasting one does not start again.
    std::vector<Contact> contacts;
    // The flier comes first in each pair, the trigger second.
    std::vector<Pair> overlaps;
};

Physics::Physics() : _world(std::make_unique<World>()) {}

Physics::~Physics() = default;

void Physics::Add(Collider& collider) {
    _world->unborn.push_back(&collider);
}

void Physics::Remove(Collider& collider) {
    World& world = *_world;
    std::erase(world.unborn, &collider);
    if (!collider._body) return;
    world.box2d.DestroyBody(std::exchange(collider._body, nullptr));
    // Otherwise the object would stay drawn at the last interpolated shift.
    collider.Owner().look.offset = {};
    std::erase(world.colliders, &collider);
    std::erase(world.movingSolids, &collider);
    std::erase_if(world.fliers, [&](const World::Flier& flier) { return flier.collider == &collider; });
    std::erase_if(world.walls, [&](const World::Wall& wall) { return wall.collider == &collider; });
    std::erase_if(world.contacts, [&](const World::Contact& contact) { return contact.pair.Holds(collider); });

    // The callbacks below may call `Remove` again and change the list, so the loop runs over a
    // copy, and the pairs are erased before anyone is told.
    const std::vector<Pair> overlaps = world.overlaps;
    std::erase_if(world.overlaps, [&](const Pair& pair) { return pair.Holds(collider); });
    for (const Pair& pair : overlaps) {
        if (pair.Holds(collider)) Deliver(*pair.first, *pair.second, &Component::OnTriggerExit);
    }
}

void Physics::CreateBody(Collider& collider) {
    World& world = *_world;
    const Transform toWorld = collider.Owner().ToWorld();
    auto* rigidBody = collider.Owner().Get<RigidBody>();

    b2BodyDef body;
    body.type = rigidBody ? b2_dynamicBody : b2_staticBody;
    body.position = ToBox2d(toWorld.origin);
    body.angle = toWorld.Degrees() * platform::kRadiansPerDegree;
    // Bullets are swept along their path, so a fast body does not pass through a thin or moving
    // one.
    body.bullet = body.fixedRotation = true;
    body.allowSleep = false;
    // Stored and listed before the shape is made, since a bad polygon throws below: `Remove` can
    // then still find and destroy the body.
    collider._body = world.box2d.CreateBody(&body);
    collider._previous = collider._current = toWorld.origin;
    world.colliders.push_back(&collider);

    b2FixtureDef fixture;
    fixture.friction = 0;
    fixture.restitution = 1;
    // With the default threshold a slow or shallow hit would slide instead of bouncing.
    fixture.restitutionThreshold = 0;
    fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    // Triggers are tested after the step: Box2D's sensors would report them a step late.
    if (collider.IsTrigger()) fixture.filter.maskBits = 0;
    std::visit(FixtureMaker{*collider._body, fixture, toWorld.Scale()}, collider._shape);

    if (rigidBody) {
        // Every flier weighs the same, whatever its shape or size.
        const b2MassData mass{1, b2Vec2_zero, 0};
        collider._body->SetMassData(&mass);
        // Later steps read a flier's first fixture without a null check, so its shape must have
        // produced at least one.
        world.fliers.push_back({&collider, rigidBody});
    } else if (collider._kind == Collider::Kind::MovingSolid) {
        world.movingSolids.push_back(&collider);
    } else if (const auto* edges = std::get_if<EdgeShape>(&collider._shape); edges && !edges->points.empty()) {
        // Grown from the first point, since an empty rectangle at the origin would wrongly take
        // the origin in.
        Rect bounds{edges->points.front(), edges->points.front()};
        for (const Vec2 point : edges->points) bounds = bounds.Including(point);
        world.walls.push_back({&collider, toWorld(bounds)});
    }
}

void Physics::Sync() {
    World& world = *_world;
    // The list is emptied first, so a collider whose shape throws is not tried again at the next
    // sync.
    for (Collider* collider : std::exchange(world.unborn, {})) App::Current().Guard([&] { CreateBody(*collider); });
    // Moving solids are set down, not driven, so they lend a body none of their speed.
    for (Collider* collider : world.movingSolids) {
        const Transform toWorld = collider->Owner().ToWorld();
        collider->_body->SetTransform(ToBox2d(toWorld.origin), toWorld.Degrees() * platform::kRadiansPerDegree);
        collider->_current = toWorld.origin;
    }
    for (const World::Flier& flier : world.fliers) {
        Collider& collider = *flier.collider;
        const Vec2 position = collider.Owner().WorldPosition();
        // An exact comparison works because `Integrate` stores the position it reads back. A
        // difference means other code moved the object; setting both positions then keeps it from
        // being drawn sliding there.
        if (position == collider._current) continue;
        collider._body->SetTransform(ToBox2d(position), 0);
        collider._previous = collider._current = position;
    }
}

void Physics::BeginStep() {
    // Must run before the solids are moved for this step; `Sync` later stores where they ended up.
    for (Collider* collider : _world->movingSolids) collider->_previous = collider->Owner().WorldPosition();
}

void Physics::Step() {
    Sync();
    Integrate();
    // Callbacks wait until Box2D has finished stepping, because it is locked meanwhile and its
    // bodies can be neither created nor destroyed.
    DeliverCollisions();
    DeliverTriggers();
}

void Physics::Integrate() {
    World& world = *_world;
    for (const auto& [collider, body] : world.fliers) {
        // Force acts for one step only and must be applied anew for the next.
        const Vec2 force = std::exchange(body->_force, {});
        // Before the force, so that a launch from rest loses nothing.
        const float speed = body->velocity.Length();
        // Grows from 0 at `crawlSpeed` to `settling` at rest: with 2 and 4, a speed of 0.5 gives 4
        // * (1 - 0.25) = 3. A `crawlSpeed` of 0 never reaches the division.
        const float crawling = speed < body->crawlSpeed ? body->settling * (1 - speed / body->crawlSpeed) : 0;
        const float slowing = (body->drag + body->grip * force.Length() + crawling) * kPhysicsStep;
        // Shortens the velocity without turning it and stops at zero instead of reversing. The
        // test for speed also guards the division.
        if (speed > 0 && slowing > 0) body->velocity = body->velocity * (std::max(speed - slowing, 0.f) / speed);
        body->velocity += force * kPhysicsStep;
        if (force.IsZero() && body->velocity.Length() < kRestSpeed) body->velocity = {};
        collider->_body->SetLinearVelocity(ToBox2d(body->velocity));
    }

    ++world.step;
    world.touched.clear();
    constexpr int kVelocityIterations = 8;
    constexpr int kPositionIterations = 3;
    world.box2d.Step(kPhysicsStep, kVelocityIterations, kPositionIterations);
    for (b2Contact* contact = world.box2d.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D lists contacts as soon as bounding boxes overlap, so real touches must be picked
        // out.
        if (contact->IsTouching()) world.Note(*contact);
    }

    for (const auto& [collider, body] : world.fliers) {
        // The solver gains or loses speed where two solids are hit at once, so only its direction is taken.
        const Vec2 solved = FromBox2d(collider->_body->GetLinearVelocity());
        // Velocity (3, -4) solved to (3, 4) has speed 5; with a bounciness of 0.5 it becomes (1.5,
        // 2). An unchanged velocity is not damped.
        if (solved != body->velocity) body->velocity = solved.Normalized() * body->velocity.Length() * body->bounciness;

        const Vec2 reached = FromBox2d(collider->_body->GetPosition());
        const float radius = collider->_body->GetFixtureList()->GetShape()->m_radius;
        Vec2 position = reached;
        // Every wall holds every flier inside its rectangle, so a still collider with an
        // `EdgeShape` is a boundary around all fliers, not an obstacle among them. At radius 0.5
        // the centre stays 0.47 inside the bounds.
        for (const World::Wall& wall : world.walls) position = wall.bounds.Grown(kWallGive - radius).Clamp(position);
        if (position != reached) collider->_body->SetTransform(ToBox2d(position), 0);

        collider->_previous = collider->_current;
        if (position != collider->_current) collider->Owner().SetWorldPosition(position);
        // Read back, not copied from `position`, as the trip through the parent's space may round
        // and `Sync` would take the difference for an outside move.
        collider->_current = collider->Owner().WorldPosition();
    }
}

void Physics::DeliverCollisions() {
    World& world = *_world;
    std::erase_if(world.contacts, [&](const World::Contact& contact) { return contact.until < world.step; });
    std::vector<Pair> started;
    for (const Pair& pair : world.touched) {
        const bool moving =
            pair.first->_kind == Collider::Kind::MovingSolid || pair.second->_kind == Collider::Kind::MovingSolid;
        // A plain touch in step 10 lasts until 11, so missing step 11 makes a touch in 12 a new
        // one. With a moving solid it lasts until 16.
        const std::uint64_t until = world.step + (moving ? kMovingTouchGap : 1);
        const auto known = std::ranges::find(world.contacts, pair, &World::Contact::pair);
        if (known != world.contacts.end()) {
            known->until = until;
        } else {
            world.contacts.push_back({pair, until});
            started.push_back(pair);
        }
    }
    // Told only after the loop, since a callback may disable a collider and so change `contacts`.
    for (const Pair& pair : started) Deliver(*pair.first, *pair.second, &Component::OnCollisionStart);
}

void Physics::DeliverTriggers() {
    World& world = *_world;
    std::vector<Pair> current;
    for (const World::Flier& flier : world.fliers) {
        const b2Fixture& fixture = *flier.collider->_body->GetFixtureList();
        // Leaving out a doomed flier ends its overlaps, though it gets no callback itself.
        if (flier.collider->Owner().IsDoomed()) continue;
        for (Collider* trigger : world.colliders) {
            if (trigger->IsTrigger() &&
                Overlap(*fixture.GetShape(), fixture.GetBody()->GetTransform(), *trigger->_body)) {
                current.push_back({flier.collider, trigger});
            }
        }
    }

    // Replaced before any callback runs, so that a `Remove` from within one edits the new set and
    // no exit is delivered twice.
    const std::vector<Pair> before = std::exchange(world.overlaps, current);
    const auto isIn = [](const std::vector<Pair>& pairs, const Pair& pair) {
        return std::ranges::find(pairs, pair) != pairs.end();
    };
    for (const Pair& pair : before) {
        if (!isIn(current, pair)) Deliver(*pair.first, *pair.second, &Component::OnTriggerExit);
    }
    // A callback may take either side out of the world, which ends the overlap there and then.
    const auto lasts = [&](const Pair& pair) {
        return isIn(world.overlaps, pair) && !pair.first->Owner().IsDoomed() && !pair.second->Owner().IsDoomed();
    };
    for (const Pair& pair : current) {
        if (!isIn(before, pair) && lasts(pair)) Deliver(*pair.first, *pair.second, &Component::OnTriggerEnter);
        if (lasts(pair)) Deliver(*pair.first, *pair.second, &Component::OnTriggerStay);
    }
}

void Physics::Deliver(Collider& first, Collider& second, void (Component::*callback)(Object&)) {
    const auto tell = [callback](const Object& receiver, Object& other) {
        // Size and doom are checked anew each round: a callback may add components or destroy the
        // receiver, which then hears no more.
        for (std::size_t i = 0; i < receiver.Components().size() && !receiver.IsDoomed(); ++i) {
            Component& component = *receiver.Components()[i];
            if (component.IsRunning()) App::Current().Guard([&] { (component.*callback)(other); });
        }
    };
    tell(first.Owner(), second.Owner());
    // Told even if the first side was destroyed by its own callback.
    tell(second.Owner(), first.Owner());
}

void Physics::Interpolate(float fraction) {
    const auto smooth = [fraction](const Collider& collider) {
        Object& object = collider.Owner();
        const bool teleported = object.WorldPosition() != collider._current;
        // The object stands at its newest position and is drawn behind it: from 2 to 4 at fraction
        // 0.25, the lag is -2 * 0.75 = -1.5, so it appears at 2.5.
        const Vec2 lag = teleported ? Vec2{} : (collider._previous - collider._current) * (1 - fraction);
        // The offset is in the parent's space, so a moving collider must not sit on a scene's
        // root.
        object.look.offset = object.Parent()->ToWorld().Inverse().Direction(lag);
    };
    for (const Collider* collider : _world->movingSolids) smooth(*collider);
    for (const World::Flier& flier : _world->fliers) smooth(*flier.collider);
}

bool Physics::HasMovers() const {
    // Colliders still waiting for a body do not count until the next sync.
    return !_world->movingSolids.empty() || !_world->fliers.empty();
}

std::vector<Object*> Physics::OverlapCircle(Vec2 center, float radius) {
    Sync();
    b2CircleShape probe;
    probe.m_radius = radius;
    std::vector<Object*> found;
    for (const Collider* collider : _world->colliders) {
        // Triggers count too, and an object with several colliders in reach appears once for each.
        if (Overlap(probe, {ToBox2d(center), b2Rot(0)}, *collider->_body)) found.push_back(&collider->Owner());
    }
    return found;
}

}  // namespace engine
