#pragma once

#include "engine/physics.h"

/// Triggers that act on the ghost as it passes through. None of them costs a bounce.
namespace game {

/// Pulls the ghost towards its centre or pushes it away, equally hard everywhere inside but for a small core, where the
/// force fades to nothing at the centre.
class GravitationalForce : public engine::Component {
public:
    enum class ForceType { Inward, Outward };

    /// World units.
    static constexpr float kCoreRadius = 0.1f;

    /// `intensity` is the size of the force, from 5 to 30.
    GravitationalForce(ForceType forceType, float intensity) : Forcetype(forceType), _intensity(intensity) {}

    ForceType Forcetype;

private:
    void OnTriggerStay(engine::Object& other) override;
    void ApplyInwardForce() { _ghostRigidBody->AddForce(_applyForce); }
    void ApplyOutwardForce() { _ghostRigidBody->AddForce(-_applyForce); }

    float _intensity;
    engine::Vec2 _applyForce;
    engine::Ref<engine::RigidBody> _ghostRigidBody;
};

/// A zone whose sound stops when the ghost leaves it or the zone goes away.
class SoundingZone : public engine::Component {
protected:
    static void StopSound();

private:
    void OnTriggerExit(engine::Object& /*other*/) override { StopSound(); }
    void OnDisable() override { StopSound(); }
};

/// Slows the ghost for as long as it stays inside.
class VelocityReducerObstacle : public SoundingZone {
public:
    /// The ghost's velocity is divided by `reduceTheVelocity`, from 1 to 2, at every physics step.
    explicit VelocityReducerObstacle(float reduceTheVelocity) : _reduceTheVelocity(reduceTheVelocity) {}

private:
    void OnEnable() override;
    void OnTriggerStay(engine::Object& other) override;
    void ReduceTheVelocity(engine::Object& ghost);
    void PauseHandler(bool isPaused);

    float _reduceTheVelocity;
    bool _isGamePaused = false;
};

/// Sets the ghost on its centre and sends it along its own right-hand axis, at the speed it came with.
class DirectionalPusher : public SoundingZone {
private:
    void OnTriggerEnter(engine::Object& other) override;
    static void ApplyVelocity(engine::RigidBody& otherRigidBody, engine::Vec2 rightDirection);
};

/// The earlier pusher, which sends the ghost at a fixed angle however its object is turned.
class DirectionalPusherOld : public SoundingZone {
public:
    /// Degrees counter-clockwise from straight up.
    explicit DirectionalPusherOld(float rotationAngle = 45) : _rotationAngle(rotationAngle) {}

private:
    void OnTriggerEnter(engine::Object& other) override;

    float _rotationAngle;
};

}  // namespace game
