/*
 * Draws pictures, text, rectangles and triangles through an SDL renderer, from a cache of textures
 * made at the pixel size they are shown at. SetRenderer comes first, then BeginFrame for each
 * frame, which sets the density that the cache keys and ToPixels work with. DrawPicture and
 * DrawText look their raster up by key, rasterise it on a miss and pass it to Draw, which chooses
 * between a crisp copy on whole pixels and a scaled, turned or gliding one. Positions come in with
 * y growing upwards, and ToPixels turns them over for SDL.
 */
#include "desktop/sdl_surface.h"

#include <algorithm>
#include <cmath>

#include "desktop/files.h"
#include "desktop/svg.h"

namespace desktop {
namespace {

using platform::Color;
using platform::kScreenSize;
using platform::Placement;
using platform::Rect;
using platform::Vec2;

/// The cache holds this many screens' worth of pixels, at four bytes each.
constexpr std::size_t kCachedScreens = 12;
// The floor for small viewports: 640 by 480 would get under 15 MB from twelve screens, so it gets
// 24 MiB instead.
constexpr std::size_t kLeastCacheBytes = std::size_t{24} << 20;
/// Larger art is rasterised at this size and stretched.
constexpr float kLargestRaster = 4096;

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

// Channels are clamped before the cast, since 1.2 would otherwise become 306 and not fit a byte.
// 0.5 gives 128.
SDL_Color ToSdl(Color color) {
    const auto byte = [](float channel) { return static_cast<Uint8>(Round(std::clamp(channel, 0.f, 1.f) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

/// True when the placement neither turns the art nor changes its size by a visible amount.
bool IsPlain(const Placement& placement, Vec2 size) {
    constexpr float kUnnoticed = 0.05f;
    // Both sizes are in pixels, so the limit is a twentieth of a pixel: a scale of 1.0001 is plain
    // for art 400 pixels wide (0.04) but not for 1000 (0.1). A negative scale is far from plain,
    // which leads mirrored art to the branch of Draw that can flip.
    return std::abs(placement.degrees) < kUnnoticed && (size * placement.scale - size).Length() < kUnnoticed;
}

/// Notes the place, and tells whether the raster has come there from another.
bool IsMoving(Raster& raster, Vec2 place) {
    raster.places.push_back(place);
    // One raster can be drawn in several places in a frame, so the place is sought among all the
    // previous ones. With no previous places the raster counts as standing still.
    return !raster.previousPlaces.empty() &&
           std::ranges::find(raster.previousPlaces, place) == raster.previousPlaces.end();
}

}  // namespace

// The smaller of the two ratios makes the screen fit both ways. If the screen were 1000 by 2000,
// an area of 800 by 800 would give a scale of 0.4 and a rectangle of 400 by 800 at x 200. The
// sides stay at least 1, even for an area of no size.
SDL_Rect Letterbox(int width, int height) {
    const float scale = std::min(static_cast<float>(width) / kScreenSize.x, static_cast<float>(height) / kScreenSize.y);
    const int fittedWidth = std::max(1, Round(kScreenSize.x * scale));
    const int fittedHeight = std::max(1, Round(kScreenSize.y * scale));
    return {(width - fittedWidth) / 2, (height - fittedHeight) / 2, fittedWidth, fittedHeight};
}

SdlSurface::SdlSurface(const std::filesystem::path& assetsFolder, const std::filesystem::path& rasterFolder)
    : _artFolder(assetsFolder / "art"), _fonts(assetsFolder / "fonts"), _rasters(rasterFolder) {}

void SdlSurface::SetRenderer(SDL_Renderer& renderer) {
    // A texture belongs to the renderer that made it, so none may be carried over to the next.
    _cache.Clear();
    _renderer = &renderer;
    // Starts zeroed, so that a failed query counts as a renderer that is not software.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    _isSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlSurface::BeginFrame(const SDL_Rect& viewport) {
    const Vec2 density{static_cast<float>(viewport.w) / kScreenSize.x, static_cast<float>(viewport.h) / kScreenSize.y};
    // The keys hold pixel sizes, so after a resize the old textures would mostly lie unused and
    // take up room.
    if (density != _density) _cache.Clear();
    _density = density;
    // Set once and never changed: DrawPicture goes through the rasters on disk only while the
    // density equals this one.
    if (!_firstDensity) _firstDensity = density;
    _cache.BeginFrame(std::max(kLeastCacheBytes, kCachedScreens * sizeof(Uint32) * viewport.w * viewport.h),
                      TextureCache::Clock::now());

    SDL_RenderSetViewport(_renderer, &viewport);
    // Lifts a clip that the last frame may have left. SDL_RenderClear ignores the viewport, so the
    // bars around the screen turn black as well.
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(_renderer);
}

void SdlSurface::DrawPicture(const platform::Picture& picture, Vec2 size, const Placement& placement, Color tint) {
    if (!_renderer) throw std::logic_error("drawing before the first frame");
    // Whole pixels, and at least one each way, so that the raster is never empty and the divisions
    // below never meet a zero.
    const Vec2 wanted{std::max(1.f, std::round(size.x * _density.x)), std::max(1.f, std::round(size.y * _density.y))};
    // Each side is capped by itself: 8192 by 2048 is rasterised at 4096 by 2048, and `stretch`
    // becomes 2 by 1 to make up for it.
    const TextureCache::Key key{picture.key, std::min(wanted.x, kLargestRaster), std::min(wanted.y, kLargestRaster)};
    Raster* raster = _cache.Find(key);
    if (!raster) {
        std::string svg = picture.asset.empty() ? picture.svg : ReadFile(_artFolder / (picture.asset + ".svg"));
        const int width = Round(key.width);
        const int height = Round(key.height);
        const auto pixels = _density == _firstDensity ? _rasters.Rasterise(std::move(svg), width, height)
                                                      : RasteriseSvg(std::move(svg), width, height);
        raster = &_cache.Add(*_renderer, key, pixels.get());
    }
    const Vec2 stretch{wanted.x / key.width, wanted.y / key.height};
    Draw(*raster, {placement.center, placement.scale * stretch, placement.degrees}, tint);
}

void SdlSurface::DrawText(std::string_view text, platform::FontWeight weight, float size, const Placement& placement,
                          Color color) {
    if (!_renderer) throw std::logic_error("drawing before the first frame");
    // The width of 0 keeps text apart from pictures, whose keys are at least 1 wide. The text
    // itself is part of the key, so each different string has a raster of its own.
    const TextureCache::Key key{static_cast<std::size_t>(weight), 0, size * _density.x, std::string(text)};
    // Text less than a pixel high is skipped before it can take up room in the cache.
    if (key.height < 1) return;
    Raster* raster = _cache.Find(key);
    if (!raster) raster = &_cache.Add(*_renderer, key, _fonts.Rasterise(text, weight, key.height).get());
    Draw(*raster, placement, color);
}

float SdlSurface::MeasureText(std::string_view text, platform::FontWeight weight) {
    return _fonts.Measure(text, weight);
}

void SdlSurface::Draw(Raster& raster, const Placement& placement, Color tint) {
    const SDL_Color color = ToSdl(tint);
    SDL_Texture* texture = raster.texture.get();
    if (!texture || color.a == 0) return;
    const Vec2 size{static_cast<float>(raster.width), static_cast<float>(raster.height)};
    const Vec2 center = ToPixels(placement.center);
    const bool plain = IsPlain(placement, size);
    // Blending can be left out only if nothing shows through: opaque art, a full tint and no turn,
    // whose slanted edges need blending. A plain placement qualifies despite a tiny angle, as it
    // is drawn upright.
    const bool solid = raster.opaque && color.a == SDL_ALPHA_OPAQUE && (plain || placement.degrees == 0);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect art{Raster::kMargin, Raster::kMargin, raster.width, raster.height};

    // What stands still sits on whole pixels and is crisp; what moves glides between them, where the renderer can.
    if (plain && (_isSoftware || !IsMoving(raster, center))) {
        // The corner is rounded, not the centre: art 51 wide centred at 100.3 starts at 74.8 and
        // so at pixel 75.
        const SDL_Rect target{Round(center.x - size.x / 2), Round(center.y - size.y / 2), art.w, art.h};
        SDL_RenderCopy(_renderer, texture, &art, &target);
        return;
    }

    // Blended art is drawn with its margin, so the target grows by the margin on both sides and
    // the art keeps its size. Solid art leaves the margin out, as it would be copied without
    // blending.
    const float margins = solid ? 0 : 2 * Raster::kMargin;
    const Vec2 extent{(size.x + margins) * std::abs(placement.scale.x),
                      (size.y + margins) * std::abs(placement.scale.y)};
    SDL_FRect target{center.x - extent.x / 2, center.y - extent.y / 2, extent.x, extent.y};
    if (_isSoftware) target = {std::round(target.x), std::round(target.y), std::round(target.w), std::round(target.h)};
    if (target.w < 1 || target.h < 1) return;
    // The extent above has lost the sign of the scale, which comes back here as a flip.
    const int flip =
        (placement.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (placement.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise for positive angles and placements the other way, hence the minus.
    // Without a given point it turns about the target's centre.
    SDL_RenderCopyExF(_renderer, texture, solid ? &art : nullptr, &target, -placement.degrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlSurface::FillRect(const Rect& rect, Color color) {
    const SDL_Color fill = ToSdl(color);
    // Must come before the widening to one pixel below, which would make an empty rectangle
    // visible.
    if (fill.a == 0 || rect.Size().x <= 0 || rect.Size().y <= 0) return;
    SDL_Rect target = ToPixels(rect);
    // A hairline doesn't vanish in a small window.
    target.w = std::max(target.w, 1);
    target.h = std::max(target.h, 1);
    SDL_SetRenderDrawBlendMode(_renderer, fill.a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, fill.r, fill.g, fill.b, fill.a);
    SDL_RenderFillRect(_renderer, &target);
}

void SdlSurface::DrawTriangles(std::span<const platform::Vertex> vertices, std::span<const int> indices) {
    if (indices.empty()) return;
    // The buffer is a member so that its memory is reused from call to call.
    _vertices.clear();
    for (const platform::Vertex& vertex : vertices) {
        const Vec2 position = ToPixels(vertex.position);
        _vertices.push_back({{position.x, position.y}, ToSdl(vertex.color), {}});
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlSurface::SetClip(std::optional<Rect> clip) {
    // The empty rectangle is a mere filler: without a clip, the null pointer below turns clipping
    // off.
    const SDL_Rect pixels = ToPixels(clip.value_or(Rect{}));
    SDL_RenderSetClipRect(_renderer, clip ? &pixels : nullptr);
}

Vec2 SdlSurface::ToPixels(Vec2 point) const {
    return Vec2{point.x, kScreenSize.y - point.y} * _density;
}

SDL_Rect SdlSurface::ToPixels(const Rect& rect) const {
    const Vec2 from = ToPixels(Vec2{rect.min.x, rect.max.y});
    const Vec2 to = ToPixels(Vec2{rect.max.x, rect.min.y});
    // The edges are rounded rather than the size, so that neighbours meet without a gap. At a
    // density of 1, spans from 0 to 10.4 and from 10.4 to 20.8 become 0 to 10 and 10 to 21.
    return {Round(from.x), Round(from.y), Round(to.x) - Round(from.x), Round(to.y) - Round(from.y)};
}

}  // namespace desktop
