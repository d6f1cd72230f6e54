/*
 * Builds a one-level game for the playfield tests and gives them short ways to read the ghost and
 * to wait for bounces. The constructor writes the level, enters it, sets the budget and clears the
 * sounds, in that order, so a test starts with silence and no bounces spent.
 */
#pragma once

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/drawing.h"
#include "engine/physics.h"
#include "game/levels/bounce_count.h"
#include "support/player.h"

namespace in_level {

using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << fmt::format("({}, {}) is not ({}, {})", arg.x, arg.y, expected.x, expected.y);
    return (arg - expected).Length() <= tolerance;
}

/// The whole game, in a level with the ghost at the origin, the lantern in a corner and ten bounces.
struct InLevel : support::Player {
    static constexpr int kBudget = 10;

    explicit InLevel(const std::string& obstacles = "", const support::Save& save = {}, const Setup& setup = {})
        : Player(save, setup) {
        // Must be set before the level is entered, as it supplies the level's contents.
        everyLevelFile =
            fmt::format(R"({{"idea": "Test.", "ghost": [0, 0], "goal": [-2.8, 5], "obstacles": [{}]}})", obstacles);
        EnterLevel(1);
        game::BounceCountSO::Instance().SetBounceCount(kBudget);
        audio.TakeEffects();
    }

    engine::Object& Ghost() const { return Require("Ghost"); }
    Vec2 Position() const { return Ghost().WorldPosition(); }
    Vec2 Velocity() const { return Ghost().Require<engine::RigidBody>().velocity; }
    std::string Face() const { return Require("Ghost/Face").Require<engine::SpriteRenderer>().sprite.Picture().asset; }
    // Counts from kBudget, so after a test sets another budget only differences between two
    // readings mean anything.
    static int Bounces() { return kBudget - game::BounceCountSO::Instance().BounceCount(); }
    static Vec2 OnScreen(Vec2 world) { return engine::kScreenSize / 2 + world * engine::Camera::kPixelsPerUnit; }

    bool AwaitBounce(double seconds = 10) {
        // The count is captured when the wait begins, so earlier bounces don't satisfy it.
        return WaitUntil([before = Bounces()] { return Bounces() > before; }, seconds);
    }
};

}  // namespace in_level
