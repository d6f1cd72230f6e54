/*
 * Turns SDL surfaces into textures with a clear margin and keeps them in a list ordered by last
 * use, with a map from key to list node. BeginFrame opens a frame by dropping entries from the
 * tail; Find then marks a raster as used, and Add uploads one that was missing. The list, the map
 * and the byte count describe the same entries and must change together.
 */
#include "desktop/texture_cache.h"

#include <utility>

namespace desktop {
namespace {

using Pixel = std::uint32_t;

constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Pixel kColorMask = 0x00FFFFFF;
/// Rounding in the rasteriser leaves a covered pixel a little short of full alpha.
constexpr Pixel kLeastOpaque = 0xFB000000;

/// The texture holds the margins too.
std::size_t BytesOf(const Raster& raster) {
    if (!raster.texture) return sizeof(Raster);
    return sizeof(Raster) + sizeof(Pixel) * static_cast<std::size_t>(raster.width + 2 * Raster::kMargin) *
                                static_cast<std::size_t>(raster.height + 2 * Raster::kMargin);
}

bool IsSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool IsOpaque(const Pixel* first, const Raster& raster, std::ptrdiff_t stride) {
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            // Alpha sits in the top byte, so one integer comparison tests it whatever the colour:
            // a single pixel with alpha below 0xFB settles the answer.
            if (first[y * stride + x] < kLeastOpaque) return false;
        }
    }
    return true;
}

/// Gives clear pixels the colour of the art beside them. Filtering would otherwise mix their black into its edges.
void BleedColors(Pixel* pixels, std::ptrdiff_t count, std::ptrdiff_t stride) {
    // A filled pixel keeps alpha 0, so this pass carries colour just one pixel sideways from the
    // art.
    for (std::ptrdiff_t i = 1; i + 1 < count; ++i) {
        if (pixels[i] > kColorMask) continue;
        const Pixel neighbour = pixels[i - 1] > pixels[i + 1] ? pixels[i - 1] : pixels[i + 1];
        pixels[i] = neighbour > kColorMask ? neighbour & kColorMask : 0;
    }
    // Rows above and below the art come second, so that a corner of the margin can take the colour
    // its vertical neighbour gained in the first pass.
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        if (pixels[i] == 0 && i + stride < count) pixels[i] = pixels[i + stride] & kColorMask;
        if (pixels[i] == 0 && i >= stride) pixels[i] = pixels[i - stride] & kColorMask;
    }
}

Raster Upload(SDL_Renderer& renderer, const SDL_Surface& source) {
    Raster raster{.width = source.w, .height = source.h};
    const int stride = source.w + 2 * Raster::kMargin;
    const int rows = source.h + 2 * Raster::kMargin;
    const int pitch = stride * static_cast<int>(sizeof(Pixel));
    std::vector<Pixel> pixels(static_cast<std::size_t>(stride) * rows);
    // Skips the top margin row and the left margin pixel: art 10 wide has a stride of 12 and
    // starts at index 13.
    Pixel* first = &pixels[static_cast<std::size_t>(stride + 1) * Raster::kMargin];
    SDL_ConvertPixels(source.w, source.h, source.format->format, source.pixels, source.pitch, kFormat, first, pitch);
    raster.opaque = IsOpaque(first, raster, stride);
    BleedColors(pixels.data(), std::ssize(pixels), stride);

    // The software renderer would run-length encode a static texture, and decode it whenever its tint changes. Any
    // other keeps a copy of a streaming texture's pixels beside its own, which nothing here reads back.
    const int access = IsSoftware(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    raster.texture = Own(SDL_CreateTexture(&renderer, kFormat, access, stride, rows), "cannot make a texture");
    SDL_UpdateTexture(raster.texture.get(), nullptr, pixels.data(), pitch);
    SDL_SetTextureScaleMode(raster.texture.get(), SDL_ScaleModeLinear);
    return raster;
}

}  // namespace

void TextureCache::BeginFrame(std::size_t budget, Clock::time_point now) {
    const auto isSpare = [&](const Entry& entry) {
        // `_frame` is still the number of the frame that just ended, so what it drew stays even
        // when over budget.
        return entry.lastFrame != _frame && (_bytes > budget || entry.lastDrawn + kUnusedFor < now);
    };
    // Entries further forward were used no earlier, so the first one that must stay ends the
    // search.
    while (!_entries.empty() && isSpare(_entries.back())) {
        _bytes -= BytesOf(_entries.back().raster);
        _index.erase(_entries.back().key);
        _entries.pop_back();
    }
    ++_frame;
    _now = now;
}

void TextureCache::Clear() {
    _index.clear();
    _entries.clear();
    _bytes = 0;
}

Raster* TextureCache::Find(const Key& key) {
    const auto found = _index.find(key);
    if (found == _index.end()) return nullptr;
    Entry& entry = *found->second;
    if (entry.lastFrame != _frame) {
        std::swap(entry.raster.places, entry.raster.previousPlaces);
        entry.raster.places.clear();
        entry.lastFrame = _frame;
        entry.lastDrawn = _now;
        // Splicing relinks the node without invalidating iterators, so the one in `_index` stays
        // good.
        _entries.splice(_entries.begin(), _entries, found->second);
    }
    return &entry.raster;
}

// The key must not be present yet, since `emplace` would leave the index on the old entry. Null
// pixels are kept as an empty raster, which Find returns like any other.
Raster& TextureCache::Add(SDL_Renderer& renderer, const Key& key, SDL_Surface* pixels) {
    _entries.push_front({key, pixels ? Upload(renderer, *pixels) : Raster{}, _frame, _now});
    _index.emplace(key, _entries.begin());
    _bytes += BytesOf(_entries.front().raster);
    ++_addedCount;
    return _entries.front().raster;
}

}  // namespace desktop
