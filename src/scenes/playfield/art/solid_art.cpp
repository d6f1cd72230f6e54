/*
 * Draws stones, slabs, rafts and bars as layers in a Sketch. Each art function strokes a shadow,
 * covers its inner half with a solid base, adds details and a rim, and finishes with the bounds of
 * the outline, to which Finish adds the room that the shadow needs. Materials turn an exposure
 * into a colour, and one fixed light direction decides which edges are bright. The helpers draw
 * from one shared random generator, so changing the order or number of draws changes everything
 * drawn after them.
 */
#include "scenes/playfield/art/solid_art.h"

#include <algorithm>

#include "scenes/style.h"

namespace scenes::looks {
namespace {

using engine::Color;
using engine::Lerp;
using engine::Random;
using engine::Rect;
using engine::Vec2;

// Of length 1 but for rounding, so its dot product with a normal is an exposure from -1 to 1.
constexpr Vec2 kTowardsLight{-0.38f, 0.925f};
constexpr float kRimWidth = 0.028f;

/// A material in the shade, face on, and in full light.
struct Material {
    Color dark;
    Color plain;
    Color light;

    /// `exposure` runs from -1 to 1.
    Color Lit(float exposure) const {
        // At -0.5 the colour is half-way from plain to dark. Values beyond the range count as its
        // ends, so callers may add noise freely.
        return Lerp(plain, exposure < 0 ? dark : light, std::min(std::abs(exposure), 1.f));
    }
};

constexpr Material kRock{Color::Rgb(0x343C5E), Color::Rgb(0x6A7799), Color::Rgb(0xB4C2DE)};
constexpr Material kMoss{Color::Rgb(0x21493F), Color::Rgb(0x4A9159), Color::Rgb(0x9ACF78)};
constexpr Material kSlate{Color::Rgb(0x1E2B4C), Color::Rgb(0x435C92), Color::Rgb(0x7C98CE)};
constexpr Material kWood{Color::Rgb(0x4F2F20), Color::Rgb(0x96613A), Color::Rgb(0xD39F65)};
constexpr Material kRope{Color::Rgb(0x6B4A2B), Color::Rgb(0xE3C992), Color::Rgb(0xFFF4D6)};
constexpr Material kVerdigris{Color::Rgb(0x174E5C), Color::Rgb(0x2F97A0), Color::Rgb(0x8FE6DF)};
constexpr Material kBrass{Color::Rgb(0x86561F), Color::Rgb(0xCE9A45), Color::Rgb(0xF7DD9A)};

/// How many pieces of about this length make up the whole; at least one.
int PiecesOf(float whole, float piece) {
    // 1 / 0.34 rounds to 3 and 0.1 / 0.34 to 0, which becomes 1. Callers divide by the result, so
    // it must not be 0.
    return std::max(1, static_cast<int>(std::lround(whole / piece)));
}

/// Sets the shape off from any background.
void AddShadow(Sketch& sketch, const Outline& outline) {
    const Path edge = Path().Polygon(outline.Corners());
    // A stroke is centred on its path, so 0.07 of this one shows outside, within the 0.1 that
    // Sketch::Finish leaves.
    sketch.Stroke(edge, kit::kInk.WithAlpha(0.2f), 0.14f);
    sketch.Stroke(edge, kit::kInk.WithAlpha(0.45f), 0.06f);
}

void AddRim(Sketch& sketch, const Outline& outline, Color top, Color bottom) {
    // Moved in by half its width, so that the outer side of the stroke lies on the outline and not
    // beyond it.
    sketch.Stroke(Path().Polygon(outline.Inset(kRimWidth / 2).Corners()),
                  sketch.Downwards(outline.Bounds(), top, bottom), kRimWidth);
}

Vec2 PointIn(const Rect& rect, Random& random) {
    return {random.Between(rect.min.x, rect.max.x), random.Between(rect.min.y, rect.max.y)};
}

/// Chisels the band between the outline and the face into facets, each as bright as it faces the light.
void AddFacets(Sketch& sketch, const Outline& outline, const Outline& face, Random& random) {
    const float usualLength = std::clamp(outline.Girth() * 0.8f, 0.3f, 0.9f);
    const Outline edge = outline.Divided(usualLength / 2);
    const std::size_t count = edge.Corners().size();
    // Gives the point on the face that belongs to a corner of the outline. The remainder by
    // `count` gives the closing corner the same foot as corner 0, so the last facet meets the
    // first.
    const auto footOf = [&](std::size_t corner) {
        // Every other foot slips sideways, so that the facets aren't a row of tiles.
        const Vec2 slip = (edge.Corner(corner + 1) - edge.Corner(corner)) * (corner % count % 2 == 0 ? 0.f : 0.7f);
        // At a true bend, over about 18 degrees, the foot doesn't slip, so the ridge runs straight
        // in from the corner. Adding `count` before taking 1 keeps the unsigned index from
        // wrapping at 0.
        const bool isStraight = edge.Normal(corner + count - 1).Dot(edge.Normal(corner)) > 0.95f;
        return face.Clamp(edge.Corner(corner) + (isStraight ? slip : Vec2{}));
    };
    // Each facet starts where the one before it ended, which leaves no gaps in the band.
    for (std::size_t first = 0, last = 0; first < count; first = last) {
        const float length = usualLength * random.Between(0.6f, 1.3f);
        std::vector<Vec2> facet{footOf(first), edge.Corner(first)};
        // Takes at least one piece, so the outer loop always moves on. It stops at the drawn
        // length, at the end of the ring, or at a bend, so that no facet folds round a corner.
        do {
            facet.push_back(edge.Corner(++last));
        } while (last < count && (edge.Corner(last) - edge.Corner(first)).Length() < length &&
                 edge.Normal(last).Dot(edge.Normal(last - 1)) > 0.95f);
        facet.push_back(footOf(last));
        const Vec2 normal = (edge.Normal(first) + edge.Normal(last - 1)).Normalized();
        sketch.Fill(Path().Polygon(facet), kRock.Lit(normal.Dot(kTowardsLight) * 0.85f + random.Between(-0.2f, 0.2f)));
    }
}

/// Planes, pits and flecks on the face of a stone.
void AddWeathering(Sketch& sketch, const Outline& face, Random& random) {
    const Rect bounds = face.Bounds();
    // A face of 3 by 4 has a diagonal of 5, which makes 4 pieces and so 6 planes.
    const int planes = std::min(2 + PiecesOf(bounds.Size().Length(), 1.2f), 7);
    for (int i = 0; i < planes; ++i) {
        const Vec2 normal = Vec2::FromDegrees(random.Between(0, 360));
        // Cut keeps the side behind the normal. If the normal faces the light, what is left faces
        // away from it and is darkened.
        const Color shade = normal.Dot(kTowardsLight) > 0 ? kRock.dark.WithAlpha(0.17f) : kRock.light.WithAlpha(0.1f);
        // A random point of the bounds may miss the face. Clamping it first makes the cutting line
        // touch the face.
        sketch.Fill(Path().Polygon(face.Cut(face.Clamp(PointIn(bounds, random)), normal).Corners()), shade);
    }
    Path pits;
    Path flecks;
    const int tries = std::min(4 + PiecesOf(bounds.Size().x * bounds.Size().y, 0.1f), 90);
    for (int i = 0; i < tries; ++i) {
        const Vec2 point = PointIn(bounds, random);
        const float radius = random.Between(0.014f, 0.04f);
        // Drops spots that would cross the edge of the face, so fewer are drawn than tried. The
        // radius is drawn before this test, so a dropped spot uses up as many random numbers as a
        // kept one.
        if (face.Depth(point) < radius) continue;
        if (i % 3 == 0) {
            flecks.Circle(point, radius * 0.7f);
        } else {
            pits.Circle(point, radius);
        }
    }
    sketch.Fill(pits, kRock.dark.WithAlpha(0.5f));
    sketch.Fill(flecks, kRock.light.WithAlpha(0.6f));
}

/// Patches of lichen on a broad face, so that a large stone isn't bare.
void AddLichen(Sketch& sketch, const Outline& face, Random& random) {
    constexpr float kPatchRadius = 0.2f;
    Path patches;
    // An area of 4 gives 6 tries, and one below two thirds gives none.
    for (int i = std::min(static_cast<int>(face.Area() * 1.5f), 12); i > 0; --i) {
        const Vec2 center = PointIn(face.Bounds(), random);
        if (face.Depth(center) < kPatchRadius) continue;
        for (int spot = 0; spot < 6; ++spot) {
            const float away = random.Between(0, 1);
            // Spots shrink from 0.085 at the middle of a patch to 0.025 at its rim, so that it
            // thins out.
            patches.Circle(center + Vec2::FromDegrees(random.Between(0, 360)) * (away * kPatchRadius),
                           Lerp(0.085f, 0.025f, away));
        }
    }
    // All spots share one path, because overlaps within a single fill don't add up; separate
    // translucent fills would show darker where they cross.
    sketch.Fill(patches, kMoss.Lit(0.35f).WithAlpha(0.45f));
}

/// Points close together along the edges that face the sky, from right to left.
std::vector<Vec2> SkylineOf(const Outline& outline) {
    constexpr float kLeastUpward = 0.42f;
    const Outline fine = outline.Divided(0.03f);
    std::vector<Vec2> skyline;
    for (std::size_t i = 0; i < fine.Corners().size(); ++i) {
        // An upward share above 0.42 means an edge that slopes by less than about 65 degrees. Each
        // such edge adds its start, and the last one before a steeper edge adds its end as well.
        if (fine.Normal(i).y > kLeastUpward) skyline.push_back(fine.Corner(i));
        if (fine.Normal(i).y > kLeastUpward && fine.Normal(i + 1).y <= kLeastUpward)
            skyline.push_back(fine.Corner(i + 1));
    }
    // The ring may begin in the middle of the skyline, which would leave its two halves in the
    // wrong order.
    std::ranges::sort(skyline, std::greater{}, &Vec2::x);
    return skyline;
}

/// A cap of moss that hangs from the skyline in round tongues.
void AddMoss(Sketch& sketch, const Outline& outline, Random& random) {
    const std::vector<Vec2> skyline = SkylineOf(outline);
    if (skyline.size() < 2) return;
    const float thickness = std::clamp(outline.Girth() * 0.42f, 0.05f, 0.24f);
    std::vector<float> depths;
    // Begins at the first point, so that the loop starts a tongue there and sets the width before
    // it is divided by.
    float tongueEnd = skyline.front().x;
    float halfWidth = 0;
    float length = 0;
    for (const Vec2 point : skyline) {
        if (point.x <= tongueEnd) {
            halfWidth = random.Between(0.06f, 0.11f + thickness / 4);
            length = random.Below(3) == 0 ? random.Between(0.6f, 1.1f) : random.Between(0.2f, 0.45f);
            tongueEnd = point.x - 2 * halfWidth;
        }
        // Runs from 1 at the right end of a tongue to -1 at its left, so the root below draws half
        // an ellipse. With a thickness of 0.2, a length of 0.4 and no taper, the depth is 0.11 at
        // the ends and 0.19 in the middle.
        const float across = (point.x - tongueEnd) / halfWidth - 1;
        const float fromEnd = std::min(skyline.front().x - point.x, point.x - skyline.back().x);
        // Falls to 0 at both ends of the skyline, so that the moss runs out to a point.
        const float taper = std::sqrt(std::min(fromEnd / thickness, 1.f));
        depths.push_back(thickness * taper * (0.55f + length * std::sqrt(std::max(0.f, 1 - across * across))));
    }
    const auto layer = [&](float share, float drop, Color color) {
        std::vector<Vec2> corners = skyline;
        // Goes back from left to right along the lower edge, which closes the polygon without
        // crossing itself. The test comes before the step down because the index is unsigned.
        for (std::size_t i = skyline.size(); i-- > 0;) {
            // Clamping keeps long tongues from hanging out of a thin or slanted stone.
            corners.push_back(outline.Clamp(skyline[i] - Vec2{0, depths[i] * share + drop}));
        }
        sketch.Fill(Path().Polygon(corners), color);
    };
    // A dark copy set 0.03 lower goes first and shows below the moss as its shadow; the last layer
    // lights the upper 42 percent.
    layer(1, 0.03f, kMoss.dark.WithAlpha(0.75f));
    layer(1, 0, kMoss.plain);
    layer(0.42f, 0, kMoss.Lit(0.7f));
}

/// One dressed block of a wall.
void AddBlock(Sketch& sketch, const Outline& block, float exposure) {
    // Inset wants less than the girth, so a small block gives up only half of it.
    const Outline face = block.Inset(std::min(0.035f, block.Girth() / 2));
    sketch.Fill(Path().Polygon(block.Corners()), kSlate.Lit(exposure));
    Path lit;
    Path shaded;
    // Each edge and its counterpart on the face form one side of the bevel. For a rectangle, the
    // nearest point of the face to a corner is the matching corner.
    for (std::size_t i = 0; i < block.Corners().size(); ++i) {
        const Vec2 from = block.Corner(i);
        const Vec2 to = block.Corner(i + 1);
        (block.Normal(i).Dot(kTowardsLight) > 0 ? lit : shaded).Polygon({from, to, face.Clamp(to), face.Clamp(from)});
    }
    sketch.Fill(lit, kSlate.light.WithAlpha(0.55f));
    sketch.Fill(shaded, kSlate.dark.WithAlpha(0.4f));
}

/// Shades something round, from one side to the other.
Sketch::Paint Cylinder(Sketch& sketch, Vec2 from, Vec2 to, const Material& material, float highlightAt) {
    // The nearer the highlight is to `from`, the brighter that side starts: 0.22 gives about 0.13
    // and 0.5 gives -0.6, which leaves both sides dark.
    return sketch.Linear(from, to,
                         {{0, material.Lit(0.7f - 2.6f * highlightAt)},
                          {highlightAt, material.Lit(0.7f)},
                          {(highlightAt + 1) / 2, material.plain},
                          {1, material.Lit(-0.7f)}});
}

/// One log of a raft: `log` lies along x, and is then turned.
void AddLog(Sketch& sketch, const Rect& log, float degrees, Random& random) {
    const auto turn = engine::Transform::From({}, degrees, {1, 1});
    // Outline::Of turns a part about the origin, just as `turn` does, so logs, grain and ropes
    // stay together. Turning each part about its own centre would pull them apart.
    const auto body = [&](const Rect& part) { return Path().Rounded(Outline::Of(part, degrees).Corners(), 0.04f); };
    const Vec2 top = turn(Vec2{0, log.max.y});
    const Vec2 bottom = turn(Vec2{0, log.min.y});
    sketch.Fill(body(log), Cylinder(sketch, top, bottom, kWood, 0.22f));

    Path grain;
    for (int i = 2 * PiecesOf(log.Size().x, 0.3f); i > 0; --i) {
        const Vec2 from = PointIn(log.Grown(-0.04f), random);
        // The end is held 0.04 short of the log's end; the start already is, as the rectangle it
        // is drawn from was shrunk.
        const float to = std::min(from.x + random.Between(0.15f, 0.5f), log.max.x - 0.04f);
        grain.Line({turn(from), turn(Vec2{to, from.y})});
    }
    sketch.Stroke(grain, kWood.dark.WithAlpha(0.4f), 0.018f);

    // A short log has no room for a pair of ropes at each end.
    if (log.Size().x < 0.9f) return;
    constexpr float kStrand = 0.055f;
    // The strands of a pair are set one strand width apart, so they lie side by side and touch.
    for (const float x :
         {log.min.x + 0.13f, log.min.x + 0.13f + kStrand, log.max.x - 0.13f - kStrand, log.max.x - 0.13f}) {
        const Path strand = body(Rect::Around({x, log.Center().y}, {kStrand, log.Size().y}));
        sketch.Fill(strand, Cylinder(sketch, top, bottom, kRope, 0.22f));
        sketch.Stroke(strand, kRope.dark.WithAlpha(0.7f), 0.012f);
    }
}

/// Two arrow heads, back to back.
void AddBothWaysMark(Sketch& sketch, Vec2 room) {
    // The tips reach 2.1 sizes to each side, so the share of 0.19 keeps the mark within 80 percent
    // of the width.
    const float size = std::min({0.14f, room.y * 0.33f, room.x * 0.19f});
    Path heads;
    for (const float side : {-size, size}) heads.Polygon({{side * 0.6f, size}, {side * 2.1f, 0}, {side * 0.6f, -size}});
    // Goes under the fill, which hides its inner half and leaves a dark border.
    sketch.Stroke(heads, kWood.dark, size * 0.55f);
    sketch.Fill(heads, kRope.light);
}

}  // namespace

Art StoneArt(const Outline& outline, Random random) {
    // The wide band is left for the facets. It takes at most 0.36 of the girth, so the inset can't
    // use up the stone.
    const Outline face = outline.Inset(std::min(outline.Girth() * 0.36f, 0.26f));
    Sketch sketch;
    AddShadow(sketch, outline);
    sketch.Fill(Path().Polygon(outline.Corners()),
                sketch.Downwards(outline.Bounds(), kRock.Lit(0.35f), kRock.Lit(-0.35f)));
    AddWeathering(sketch, face, random);
    AddLichen(sketch, face, random);
    // Comes after the lichen, whose outer spots can stray a little past the face; the facets cover
    // them.
    AddFacets(sketch, outline, face, random);
    AddRim(sketch, outline, kRock.light, kRock.Lit(0.45f));
    AddMoss(sketch, outline, random);
    return sketch.Finish(outline.Bounds());
}

Art SlabArt(Vec2 size, float degrees, Random random) {
    constexpr float kHalfJoint = 0.011f;
    const Rect slab = Rect::Around({}, size);
    const Outline outline = Outline::Of(slab, degrees);
    Sketch sketch;
    AddShadow(sketch, outline);
    // Shows between the blocks as joints, each 0.022 wide, since both neighbours shrink by 0.011.
    sketch.Fill(Path().Polygon(outline.Corners()), kSlate.dark);

    // A height of 1 gives pieces of 0.3625, so 3 courses. With a width of 4 the blocks are then at
    // least two thirds long, so 6 fit.
    const int courses = PiecesOf(size.y, 0.3f + size.y / 16);
    const float height = size.y / static_cast<float>(courses);
    const int blocks = PiecesOf(size.x, std::max(0.5f, 2 * height));
    const Vec2 block{size.x / static_cast<float>(blocks), height};
    for (int course = 0; course < courses; ++course) {
        // Every other course starts with half a block.
        const int stagger = course % 2;
        for (int i = 0; i < blocks + stagger; ++i) {
            const Vec2 corner =
                slab.min + block * Vec2{static_cast<float>(2 * i - stagger) / 2, static_cast<float>(course)};
            // A staggered course starts half a block before the slab and has one block more;
            // cutting it at the slab leaves a half block at each end.
            const Rect cell = slab.Intersection({corner, corner + block});
            // The layout is done on the level slab and turned only here, so that the cutting stays
            // simple while the light falls on the turned edges.
            AddBlock(sketch, Outline::Of(cell.Grown(-kHalfJoint), degrees), random.Between(-0.25f, 0.25f));
        }
    }
    AddRim(sketch, outline, kWallRim, kWallRim);
    return sketch.Finish(outline.Bounds());
}

Art RaftArt(Vec2 size, Random random) {
    const Outline outline = Outline::Of(Rect::Around({}, size));
    Sketch sketch;
    AddShadow(sketch, outline);
    sketch.Fill(Path().Polygon(outline.Corners()), kWood.dark);

    const bool isUpright = size.y > size.x;
    const float length = std::max(size.x, size.y);
    const float breadth = std::min(size.x, size.y);
    const int logs = PiecesOf(breadth, 0.34f);
    const float thickness = breadth / static_cast<float>(logs);
    for (int i = 0; i < logs; ++i) {
        // The middle of log `i`, counted from one side. A breadth of 0.8 gives two logs of 0.4,
        // centred at -0.2 and 0.2.
        const float y = (static_cast<float>(i) + 0.5f) * thickness - breadth / 2;
        AddLog(sketch, Rect::Around({0, y}, {length, thickness - 0.01f}), isUpright ? 90 : 0, random);
    }
    AddRim(sketch, outline, kRope.plain, kWood.Lit(0.6f));
    // Isn't turned with the logs: the arrows point left and right on an upright raft too.
    AddBothWaysMark(sketch, size);
    return sketch.Finish(outline.Bounds());
}

Art BarArt(Vec2 size) {
    // Drawn along its longer side.
    const float degrees = size.y > size.x ? 90 : 0;
    const auto turn = engine::Transform::From({}, degrees, {1, 1});
    const Vec2 half = Vec2{std::max(size.x, size.y), std::min(size.x, size.y)} / 2;
    const Outline outline = Outline::Of(Rect{-half, half}, degrees);
    Sketch sketch;
    const auto metal = [&](const Material& material) {
        return Cylinder(sketch, turn(Vec2{0, half.y}), turn(Vec2{0, -half.y}), material, 0.5f);
    };
    AddShadow(sketch, outline);
    sketch.Fill(Path().Polygon(outline.Corners()), metal(kVerdigris));

    // Caps grow with the bar up to 0.26, which a bar of 1.04 or longer reaches.
    const float cap = std::min(0.26f, half.x / 4);
    const int gaps = PiecesOf(half.x - cap, 0.32f);
    Path caps;
    Path seams;
    Path rivets;
    for (const float side : {-1.f, 1.f}) {
        const float seam = side * (half.x - cap);
        // On the left the rectangle's min.x lies beyond its max.x, which makes the corners
        // clockwise. Outline::Of puts them right by the sign of the area.
        caps.Polygon(Outline::Of(Rect{{seam, -half.y}, {side * half.x, half.y}}, degrees).Corners());
        seams.Line({turn(Vec2{seam, -half.y + kRimWidth}), turn(Vec2{seam, half.y - kRimWidth})});
        // Leaves out 0 and `gaps`, so no rivet sits on the centre or on a seam. With 5 gaps there
        // are 4 rivets a side.
        for (int i = 1; i < gaps; ++i) {
            rivets.Circle(turn(Vec2{seam * static_cast<float>(i) / static_cast<float>(gaps), 0}),
                          std::min(0.04f, half.y * 0.3f));
        }
    }
    sketch.Fill(caps, metal(kBrass));
    sketch.Stroke(seams, kVerdigris.dark, 0.025f);
    sketch.Fill(rivets, kVerdigris.dark.WithAlpha(0.8f));
    AddRim(sketch, outline, kit::kWhite.WithAlpha(0.6f), kit::kWhite.WithAlpha(0.6f));
    return sketch.Finish(outline.Bounds());
}

}  // namespace scenes::looks
