/*
 * Builds the goal as a lantern with glows, turning rays, a ring and drifting sparks, then sets it
 * in motion. Endless loops drive the flicker, the rays' rotation and the sparks. A separate
 * one-shot flare waits for the ghost's arrival and changes the scale of the lantern and rays,
 * which the loops leave alone, so both can run at once. The flare needs the lantern and rays to
 * exist first.
 */
#include "game/playfield/ghost/ghost_destination_handler.h"
#include "game/playfield/goal.h"
#include "scenes/playfield/art/puppetry.h"
#include "scenes/playfield/looks.h"
#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Animator;
using engine::Color;
using engine::Ease;
using engine::Lerp;
using engine::Object;
using engine::Vec2;

constexpr Color kCandlelight = Color::Rgb(0xFFEDB8);

class ReplayOnArrival : public Replayer {
public:
    using Replayer::Replayer;

private:
    void OnEnable() override {
        // The subscription lasts only while this component is enabled, so an arrival in the
        // meantime is not replayed later.
        WhileEnabled(game::GhostDestinationHandler::OnDestination().Subscribe([this] { Replay(); }));
    }
};

/// Restless, from about -1 to 1, and the same at 0 as at 1.
float Flicker(float t) {
    // The weights add up to 1, which bounds the sum. The whole factors 3, 8 and 17 make each wave
    // end where it began; a fraction would make the loop jump.
    return 0.5f * Wave(3 * t) + 0.3f * Wave(8 * t + 0.3f) + 0.2f * Wave(17 * t);
}

void AddRing(Object& goal) {
    constexpr float kWidth = 0.04f;
    Object& object = goal.AddChild("Ring");
    auto& ring = object.Add<engine::LineRenderer>();
    ring.loop = true;
    object.Add<game::DrawCircle>(ring, game::DrawCircle::Settings{.verticesPoints = 40,
                                                                  .radius = kGoalRadius,
                                                                  .startWidthOfLineRenderer = kWidth,
                                                                  .endWidthOfLineRenderer = kWidth});
}

/// Sparks that drift up and away, twinkling.
void AddSparkles(Object& goal) {
    constexpr int kCount = 7;
    Object& sparkles = goal.AddChild("Sparkles");
    for (int i = 0; i < kCount; ++i) AddPicture(sparkles, "spark", 0.22f, kCandlelight);
    Loop(goal, 3.2f, [&sparkles](float t) {
        for (int i = 0; i < kCount; ++i) {
            // Spreads the sparks evenly over the loop. At t = 0.5 spark 3 has age 0.93, while
            // spark 4 has wrapped round to 0.07.
            const float age = Wrap(t + static_cast<float>(i) / kCount);
            // Finds each spark by its place, so "Sparkles" must hold nothing else before or
            // between them.
            Object& spark = *sparkles.Children()[static_cast<std::size_t>(i)];
            spark.position = Vec2::FromDegrees(360 * Scatter(i)) * Lerp(0.5f, 0.78f, age) + Vec2{0, 0.3f * age * age};
            spark.look.scale = Swell(age) * (0.8f + 0.2f * Wave(4 * age));
        }
    });
}

/// The lantern takes the ghost in with a flash. It runs in real time, since winning may freeze the game.
void AddFlare(Object& goal, Object& lantern, Object& rays) {
    Object& flash = AddGlow(goal, 3, kCandlelight).SetActive(false);
    Object& ripple = AddPicture(goal, "ripple", 2.8f, kCandlelight).SetActive(false);
    const Pose scatter =
        AddBurst(goal, {.picture = "spark", .count = 14, .size = 0.36f, .reach = 1.9f, .color = kCandlelight});
    const auto flare = [=, &lantern, &rays, &flash, &ripple](float t) {
        const float spread = Eased(Ease::OutCubic, t);
        // The flash and ripple start out inactive; the flare itself shows them, and hides them
        // again once t reaches 1.
        flash.SetActive(t < 1);
        SetOpacity(flash, (1 - t) * (1 - t));
        ripple.SetActive(t < 1);
        // Easing out makes the ripple burst open early: at t = 0.5 the spread is 0.875, so it has
        // scale 0.91 and opacity 0.125.
        ripple.look = {.scale = Lerp(0.3f, 1.f, spread), .tint = Color{}.WithAlpha(1 - spread)};
        lantern.look.scale = 1 + 0.15f * spread + 0.45f * Quiver(t, 2);
        // The rays keep their final scale of 1.5 after the flare.
        rays.look.scale = 1 + 0.5f * spread;
        scatter(t);
    };
    goal.Add<ReplayOnArrival>(AddOneShot(goal, 0.9f, flare, Animator::Clock::Unscaled));
}

}  // namespace

void DressGoal(Object& goal) {
    Object& halo = AddGlow(goal, 3.2f, kit::kEmber);
    Object& rays = AddPicture(goal, "lantern_rays", 2.1f);
    Object& glow = AddGlow(goal, 1.9f, Lerp(kit::kAmber, kCandlelight, 0.3f));
    AddRing(goal);
    Object& lantern = AddPicture(goal, "lantern", 1.1f);
    Object& bloom = AddGlow(lantern, 0.85f, kCandlelight);
    Object& wick = lantern.AddChild("Wick");
    wick.position.y = -0.15f;
    // Raised above the wick's origin, so that stretching and rocking the wick pivot near the foot
    // of the flame.
    AddPicture(wick, "lantern_flame", 0.3f).position.y = 0.13f;
    Loop(goal, 4, [&halo, &glow, &bloom, &wick](float t) {
        // One value drives all the light, so a brighter moment also has a taller flame: at 1 the
        // glow is at 0.98 and the wick 0.94 by 1.14.
        const float flicker = Flicker(t);
        SetOpacity(halo, 0.46f + 0.06f * flicker);
        SetOpacity(glow, 0.86f + 0.12f * flicker);
        SetOpacity(bloom, 0.5f + 0.2f * flicker);
        wick.scale = {1 - 0.06f * flicker, 1 + 0.14f * flicker};
        wick.rotation = 5 * Wave(5 * t);
    });
    Loop(goal, 40, [&rays](float t) { rays.rotation = -360 * t; });
    AddSparkles(goal);
    AddFlare(goal, lantern, rays);
}

}  // namespace scenes::looks
