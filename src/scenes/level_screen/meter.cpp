/*
 * Builds a dialog row in which a needle sweeps along an arc of multiplier bands until the claim
 * button stops it. The table of bands feeds both the Speedometer's entries and the tiles drawn for
 * them, so an index means the same band in both. The Speedometer holds the shared state: the tiles
 * and the button poll it late in the frame, and it is handed the needle and the two texts. Its
 * entries have to be filled before the tiles are first posed, because the tiles index them.
 */
#include "scenes/level_screen/meter.h"

#include <fmt/format.h>

#include <array>

#include "game/level_screen/speedometer.h"
#include "scenes/level_screen/pieces.h"

namespace scenes::level_screen {
namespace {

using engine::Object;
using engine::Vec2;
using game::Speedometer;
namespace anchor = engine::anchor;

struct Band {
    float multiplier;
    engine::Color color;
};

constexpr std::array<Band, 7> kBands{{
    {1.5f, kit::kMist},
    {2, kit::kMint},
    {3, kit::kAmber},
    {4, kit::kCoral},
    {3, kit::kAmber},
    {2, kit::kMint},
    {1.5f, kit::kMist},
}};

constexpr float kHeight = 440;
/// The dial is a shallow arc, whose centre lies far below the card.
constexpr float kArcRadius = 1490;
// With y pointing up, a tile at angle 0 stands 1490 above this point, so its middle is 136 below
// the row's top edge.
constexpr Vec2 kArcCenter{0, -136 - kArcRadius};
constexpr Vec2 kBandSize{98, 92};

/// Slow enough to follow with the eye, and three times as fast over the three best bands.
void Tune(Speedometer& meter) {
    meter.oscillationSpeed = 5;
    meter.increasedSpeed = 15;
    meter.speedIncreaseStartPoint = 2;
    meter.speedIncreaseEndPoint = 5;
    for (const Band& band : kBands) {
        // The size is read before the push, so entries are numbered from 1: the first band gets 1
        // and the 4X band gets 4.
        meter.speedValueEntries.push_back({static_cast<int>(meter.speedValueEntries.size()) + 1, band.multiplier});
    }
}

void Dial(Object& row, const Speedometer& meter) {
    Object& dial = row.AddChild("Dial").Place(anchor::kTop, kArcCenter, {});
    for (std::size_t i = 0; i < kBands.size(); ++i) {
        const Band& band = kBands[i];
        // The middle of the band's share of the sweep. With maxPlaces at 7, i = 3 gives 0.5, which
        // puts the 4X tile halfway between the end angles; another maxPlaces would no longer fit
        // the seven tiles to the sweep.
        const float middle = (static_cast<float>(i) + 0.5f) / meter.maxPlaces;
        const float degrees = engine::Lerp(meter.leftPlaceAngle, meter.rightPlaceAngle, middle);
        Object& tile = kit::Box(dial, "Band", {engine::Lerp(band.color, kit::kWhite, 0.25f), band.color, 20})
                           .Place(anchor::kCenter, Vec2::FromDegrees(90 + degrees) * kArcRadius, kBandSize);
        tile.rotation = degrees;
        kit::Label(tile, "Label", fmt::format("{}X", band.multiplier), {.size = 46, .color = kit::kInk})
            .Owner()
            .Stretch({8, 8});
        WhileShown(tile, 0, [&tile, &meter, i](float /*seconds*/) {
            // Compares addresses rather than multipliers, since 3X, 2X and 1.5X occur twice and
            // one tile at a time should shift.
            tile.look.offset.y = meter.CurrentBand() == &meter.speedValueEntries[i] ? 10 : 0;
        });
    }
}

Object& Needle(Object& row) {
    Object& needle = row.AddChild("Needle").Place(anchor::kTop, kArcCenter, {});
    // The picture's middle is about 1433 from the pivot and it is 64 high, so its tip overlaps the
    // tiles, whose inner edge is at 1444, by some 21. Turning the empty parent carries it along
    // the arc.
    kit::Picture(needle, "ui/needle", anchor::kCenter, {0, kArcRadius - kBandSize.y * 0.62f}, {56, 64});
    return needle;
}

void ClaimButton(Object& row, Speedometer& meter) {
    constexpr float kButtonHeight = 130;
    constexpr float kInset = 24;
    constexpr engine::TextStyle kLabel = kit::Colored(kit::kHeading, kit::Reward.ink);
    engine::Button& claim = kit::Button(row, {"Claim", kit::Reward, Bind(meter, &Speedometer::StopNeedle), "ad"});
    claim.Owner().Place(anchor::kBottom, {0, kInset + kButtonHeight / 2},
                        {row.sizeDelta.x - 2 * kInset, kButtonHeight});

    Object& face = *claim.Owner().FindChild("Face");
    face.FindChild("Label")->Place(anchor::kCenter, {-170, 0}, {200, 80});
    meter.multiplierText = kit::Label(face, "Multiplier", "", kit::Aligned(kLabel, engine::Align::Left));
    meter.multiplierText->Owner().Place(anchor::kCenter, {2, 0}, {150, 80});
    meter.multipliedTotalText = Amount(face, "coin", anchor::kRight, {-150, 0}, {260, 84});

    // There is one try: where it brought no reward, the button must not look as if it still worked.
    WhileShown(row, 0, [&claim, &face, &meter](float /*seconds*/) {
        claim.interactable = !meter.IsStopped();
        face.look.tint.a = claim.interactable ? 1 : 0.4f;
    });
}

}  // namespace

Speedometer& BuildMeter(const kit::DialogPanel& dialog) {
    Object& row = dialog.Row("Meter", kHeight);
    row.Add<engine::Image>(kit::kWellBox);
    kit::Label(row, "Caption", "Watch an ad to multiply your coins", kit::kCaption)
        .Owner()
        .Place(anchor::kTop, {0, -44}, {row.sizeDelta.x - kit::kGapLarge, 52});

    auto& meter = row.Add<Speedometer>();
    Tune(meter);
    Dial(row, meter);
    meter.needleTransform = Needle(row);
    ClaimButton(row, meter);
    return meter;
}

}  // namespace scenes::level_screen
