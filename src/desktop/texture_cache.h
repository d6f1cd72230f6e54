#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "desktop/sdl.h"
#include "platform/geometry.h"

namespace desktop {

/// A rasterised picture or line of text.
struct Raster {
    /// Clear pixels around the art, which give it a smooth edge when it is turned or stands between pixels.
    static constexpr int kMargin = 1;

    /// Null where there is nothing to draw.
    Owned<SDL_Texture> texture;
    /// Without the margin.
    int width = 0;
    int height = 0;
    bool opaque = false;
    /// Where it was drawn in this frame and in the one before.
    std::vector<platform::Vec2> places;
    std::vector<platform::Vec2> previousPlaces;
};

/// Keeps rasters up to a budget of bytes, dropping the least recently used, and those that no frame has drawn for a
/// while, but never one of the current frame.
class TextureCache {
public:
    using Clock = std::chrono::steady_clock;

    /// How long a raster that no frame draws is kept, so that a passing text such as a countdown's doesn't stay.
    static constexpr std::chrono::seconds kUnusedFor{10};

    struct Key {
        /// A picture's key, or the weight of a text.
        std::size_t id = 0;
        /// In pixels. A text has the size of its em for a height.
        float width = 0;
        float height = 0;
        std::string text;

        auto operator<=>(const Key&) const = default;
    };

    /// Trims what the last frame left to `budget` bytes, and drops what has not been drawn since `kUnusedFor` before
    /// `now`.
    void BeginFrame(std::size_t budget, Clock::time_point now);
    void Clear();

    /// Null if it is not kept.
    Raster* Find(const Key& key);
    /// `pixels` may be null.
    Raster& Add(SDL_Renderer& renderer, const Key& key, SDL_Surface* pixels);

    std::size_t AddedCount() const { return _addedCount; }
    /// What the kept rasters take, in the renderer's textures and here.
    std::size_t Bytes() const { return _bytes; }

private:
    struct Entry {
        Key key;
        Raster raster;
        std::uint64_t lastFrame = 0;
        Clock::time_point lastDrawn;
    };

    /// The most recently used comes first.
    std::list<Entry> _entries;
    std::map<Key, std::list<Entry>::iterator> _index;
    std::uint64_t _frame = 0;
    Clock::time_point _now;
    std::size_t _bytes = 0;
    std::size_t _addedCount = 0;
};

}  // namespace desktop
