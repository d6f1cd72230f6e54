#pragma once

#include "engine/random.h"
#include "scenes/playfield/art/outline.h"
#include "scenes/playfield/art/sketch.h"

/// Pictures of what the ghost bounces off, at any size. Each fills its collider exactly, has a pale rim on the edge
/// that counts, and has only a faint shadow beyond it. Those that are given an angle are drawn turned, and lit from
/// above.
namespace scenes::looks {

/// The colour of the playfield's wall, and of the rim of every slab that continues it.
constexpr engine::Color kWallRim = engine::Color::Rgb(0x8FA9DA);

/// Faceted rock with moss on top.
Art StoneArt(const Outline& outline, engine::Random random);
/// A piece of wall, laid in courses.
Art SlabArt(engine::Vec2 size, float degrees, engine::Random random);
/// Logs roped together, with a mark that points either way.
Art RaftArt(engine::Vec2 size, engine::Random random);
/// A riveted bar, lit evenly because it turns.
Art BarArt(engine::Vec2 size);

}  // namespace scenes::looks
