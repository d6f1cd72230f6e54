#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

/// Vector art: either a file of the art folder or SVG text made at run time.
struct Picture {
    /// The file's path inside the art folder, without ".svg"; empty when `svg` is given.
    std::string asset;
    std::string svg;
    /// Equal for equal pictures: the key to cache them by.
    std::size_t key = 0;
};

/// Where a picture or a line of text goes, in screen pixels.
struct Placement {
    Vec2 center;
    /// Stretches the art after it was rasterised, so that animating it costs nothing. Negative mirrors.
    Vec2 scale{1, 1};
    /// Counter-clockwise about the centre.
    float degrees = 0;
};

enum class FontWeight { Medium, Bold };

struct Vertex {
    Vec2 position;
    Color color;
};

/// What a frame is drawn on. Coordinates are screen pixels (`kScreenSize`), whatever the real size is.
class Surface {
public:
    virtual ~Surface() = default;

    /// Draws the picture stretched to `size` and multiplied by `tint`. Throws when its file is missing.
    virtual void DrawPicture(const Picture& picture, Vec2 size, const Placement& placement, Color tint) = 0;
    /// Draws one line of UTF-8 text, `size` pixels to the em, with the middle of its line box at the placement's
    /// centre.
    virtual void DrawText(std::string_view text, FontWeight weight, float size, const Placement& placement,
                          Color color) = 0;
    /// The advance of one line of text in ems. It doesn't depend on the window, so neither does any layout.
    virtual float MeasureText(std::string_view text, FontWeight weight) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    /// Draws a triangle for every three indices.
    virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    /// Keeps what follows inside `clip`; none gives the whole screen back.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    /// Real pixels to one screen pixel.
    virtual float PixelDensity() const = 0;
};

}  // namespace platform
