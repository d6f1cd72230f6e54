/*
 * Turns a list of levels into one PNG with a cell for each. A bench replays the stored solution, a
 * rig builds the playfield with its caption and guide lines and draws it at cell width, and the
 * pixels are copied into an SDL surface. Bench, rig and surface are shared by all cells, so each
 * scene is killed before the next starts. The file is written once, after the last cell.
 */
#include "levels/sheet.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include "desktop/offscreen.h"
#include "desktop/sdl.h"
#include "levels/bench.h"
#include "scenes/background.h"
#include "scenes/kit.h"
#include "scenes/playfield/playfield.h"

namespace authoring {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;
namespace kit = scenes::kit;

constexpr int kGutter = 4;

engine::LineRenderer& AddLine(Object& root, Color color, float width) {
    return root.AddChild("Line").Add<engine::LineRenderer>(engine::LineStyle{width, width, color, color});
}

/// One line for each stretch between the jumps of portals and pushers.
void AddPath(Object& root, const Outcome& outcome) {
    // A longer step counts as a jump: points 0.5 apart are joined, points 2 apart are not.
    constexpr float kLongestStride = 0.9f;
    const Color color = outcome.HasThreeStars() ? kit::kWhite : kit::kCoral;
    engine::LineRenderer* line = nullptr;
    for (const Vec2 point : outcome.path) {
        // A new line gets its first point in the very next statement, so back() is never called on
        // an empty list.
        if (!line || (point - line->points.back()).Length() > kLongestStride) line = &AddLine(root, color, 0.06f);
        if (line->points.empty() || point != line->points.back()) line->points.push_back(point);
    }
}

// Outlines the ground a moving obstacle can cover; other kinds draw nothing. The shape must be a
// box for both kinds that get past the check, or std::get throws.
void AddRange(Object& root, const scenes::LevelFile::Obstacle& obstacle) {
    const bool slides = obstacle.kind == scenes::ObstacleKind::Mover;
    if (!slides && obstacle.kind != scenes::ObstacleKind::Rotator) return;
    const Vec2 half = std::get<engine::BoxShape>(obstacle.shape).size / 2;
    auto& line = AddLine(root, kit::kMist.WithAlpha(0.45f), 0.03f);
    line.loop = true;
    if (slides) {
        // The band is centred on x = 0, whatever the obstacle's own x: a reach of 3 and a box 1
        // wide give -3.5 to 3.5.
        const float x = obstacle.reach + half.x;
        const float y = obstacle.at.y;
        line.points = {{-x, y - half.y}, {-x, y + half.y}, {x, y + half.y}, {x, y - half.y}};
        return;
    }
    // The corners reach farthest from the centre, so the radius is half the box's diagonal. The 36
    // points stop at 350° because the loop flag joins the last to the first.
    for (int degrees = 0; degrees < 360; degrees += 10) {
        line.points.push_back(obstacle.at + Vec2::FromDegrees(static_cast<float>(degrees)) * half.Length());
    }
}

/// In the place of the HUD.
void AddCaption(Object& root, const Level& level) {
    Object& canvas = engine::Canvas::AddTo(root, "Caption", kit::order::kScreen);
    canvas.AddChild("Text")
        .Place(engine::anchor::kTop, {0, -130}, {1020, 240})
        .Add<engine::Text>(fmt::format("{}  {}{}\n{} to bounce, {} s", level.number, level.id,
                                       level.file.tutorial ? "  tutorial" : "", level.budget, level.allowanceSeconds),
                           engine::TextStyle{.size = 90, .color = kit::kWhite});
}

void BuildCell(Object& root, const Level& level, const SheetStyle& style, const Outcome& solution) {
    AddMuteManagers(root);
    scenes::AddBackground(root);
    scenes::BuildPlayfield(root, level.file);
    AddCaption(root, level);
    if (!style.solutions) return;
    for (const auto& obstacle : level.file.obstacles) AddRange(root, obstacle);
    AddPath(root, solution);
}

void Paste(desktop::Offscreen& cell, const SDL_Rect& place, SDL_Surface& sheet) {
    for (int y = 0; y < place.h; ++y) {
        // SDL gives the pitch in bytes and may pad a row, so the step between rows comes from it
        // and not from the width. Each pixel takes four bytes.
        auto* row = static_cast<std::uint32_t*>(sheet.pixels) + std::ptrdiff_t{place.y + y} * (sheet.pitch / 4);
        for (int x = 0; x < place.w; ++x) row[place.x + x] = cell.PixelAt(x, y);
    }
}

}  // namespace

void SaveSheet(std::span<const Level> levels, const SheetStyle& style, const std::filesystem::path& file) {
    const int count = static_cast<int>(levels.size());
    const int width = style.cellWidth;
    const auto height = static_cast<int>(static_cast<float>(width) * engine::kScreenSize.y / engine::kScreenSize.x);
    // Rounds up: 23 levels in 10 columns give 32 / 10 = 3 rows. The column count must not be zero.
    const int rows = (count + style.columns - 1) / style.columns;
    const auto sheet =
        desktop::Own(SDL_CreateRGBSurfaceWithFormat(0, std::min(count, style.columns) * (width + kGutter) + kGutter,
                                                    rows * (height + kGutter) + kGutter, 0, SDL_PIXELFORMAT_XRGB8888),
                     "cannot make the sheet");

    Bench bench;
    support::Rig rig;
    for (int i = 0; const Level& level : levels) {
        // Made anew for each level, so that one without a stored solution does not inherit the
        // path of the level before it.
        Outcome solution;
        if (style.solutions && level.file.solution) solution = bench.Play(level, *level.file.solution);
        rig.Start({{level.id, [&](Object& root) { BuildCell(root, level, style, solution); }}});
        // Cells fill row by row: with the default style, index 12 goes to column 2 of row 1, at x
        // = 4 + 2 * 204 = 412.
        const SDL_Rect place{kGutter + i % style.columns * (width + kGutter),
                             kGutter + i / style.columns * (height + kGutter), width, height};
        Paste(rig.Draw(width), place, *sheet);
        rig.Kill();
        ++i;
    }
    if (IMG_SavePNG(sheet.get(), file.c_str()) != 0) desktop::ThrowSdlError("cannot write " + file.string());
}

}  // namespace authoring
