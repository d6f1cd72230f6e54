/*
 * Plays seeded random shots on every level and checks each outcome. The ghost's path must stay
 * inside the allowed rectangle, and no loss at rest may come while the ghost moves or soon after a
 * contact. One bench serves all levels, while the dice are seeded anew with each level's number.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/core/constants.h"
#include "levels/check.h"
#include "whole_game/soak.h"

namespace soak {
namespace {

TEST(RandomShots, NeverLeaveThePlayfieldNorLoseAGhostThatMovesOrIsStruck) {
    constexpr int kLevels = game::Constants::LevelIds::COUNT;
    // The wall may give a little where a mover presses the ghost against it. No NaN is inside any rectangle.
    constexpr engine::Rect kAllowed = scenes::kPlayfieldBounds.Grown(0.05f - scenes::kGhostRadius);
    // Integer division drops the remainder, so a setting below the number of levels plays no shots
    // at all.
    const int shotsPerLevel = Setting("MIRE_RANDOM_SHOTS", 2000) / kLevels;
    authoring::Bench bench;
    for (int number = 1; number <= kLevels; ++number) {
        const auto level = authoring::Level::Load(number, support::AssetsFolder() / "levels");
        Dice dice(number);
        for (int i = 0; i < shotsPerLevel; ++i) {
            // Braces evaluate from left to right, so the same seed draws the same degrees, pull
            // and wait.
            const authoring::Shot shot{dice.Between(0, 360), dice.Between(0.4f, dice.Pick({2.f, 16.f})),
                                       dice.Between(0.5f, 4)};
            const double rate = dice.Pick({10, 30, 60, 144});
            const auto outcome = bench.Play(level, shot, authoring::Bench::Patience::WholeAllowance, rate);
            ASSERT_FALSE(outcome.path.empty());
            const auto stray =
                std::ranges::find_if(outcome.path, [&](auto point) { return !kAllowed.Contains(point); });
            const auto what = fmt::format("{} at {} fps: {} degrees, pull {}, wait {}", level.id, rate, shot.degrees,
                                          shot.pull, shot.wait);
            // The message is built only on failure, so `stray` is never dereferenced at the end of
            // the path.
            ASSERT_TRUE(stray == outcome.path.end()) << fmt::format("{} reached ({}, {})", what, stray->x, stray->y);
            EXPECT_FALSE(authoring::TakenWhileMoving(level, outcome)) << what;
            EXPECT_FALSE(authoring::StruckWhileResting(level, outcome)) << what;
        }
    }
}

}  // namespace
}  // namespace soak
