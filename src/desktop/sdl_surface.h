#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/fonts.h"
#include "desktop/sdl.h"
#include "desktop/svg.h"
#include "desktop/texture_cache.h"
#include "platform/surface.h"

namespace desktop {

/// The largest rectangle of the screen's proportions in the middle of an area.
SDL_Rect Letterbox(int width, int height);

/// Draws with an SDL renderer, rasterising art and text at the real pixel size.
class SdlSurface final : public platform::Surface {
public:
    /// Keeps the rasters of the art in `rasterFolder` for the next run, unless it is empty. Only those of the size
    /// that the first frame gives the screen are kept: a window being resized would otherwise fill the folder.
    explicit SdlSurface(const std::filesystem::path& assetsFolder, const std::filesystem::path& rasterFolder = {});

    /// Drops every texture, and draws with this renderer from now on. It must live until the surface is destroyed or
    /// given another. Without one, only measuring is possible.
    void SetRenderer(SDL_Renderer& renderer);
    /// Clears the renderer's target, and puts the screen in this part of it.
    void BeginFrame(const SDL_Rect& viewport);
    /// How many pictures and lines of text were rasterised so far.
    std::size_t RasterisationCount() const { return _cache.AddedCount(); }

    void DrawPicture(const platform::Picture& picture, platform::Vec2 size, const platform::Placement& placement,
                     platform::Color tint) override;
    void DrawText(std::string_view text, platform::FontWeight weight, float size, const platform::Placement& placement,
                  platform::Color color) override;
    float MeasureText(std::string_view text, platform::FontWeight weight) override;
    void FillRect(const platform::Rect& rect, platform::Color color) override;
    void DrawTriangles(std::span<const platform::Vertex> vertices, std::span<const int> indices) override;
    void SetClip(std::optional<platform::Rect> clip) override;
    float PixelDensity() const override { return _density.x; }

private:
    platform::Vec2 ToPixels(platform::Vec2 point) const;
    SDL_Rect ToPixels(const platform::Rect& rect) const;
    void Draw(Raster& raster, const platform::Placement& placement, platform::Color tint);

    SDL_Renderer* _renderer = nullptr;
    std::filesystem::path _artFolder;
    Fonts _fonts;
    TextureCache _cache;
    SvgRasters _rasters;
    std::optional<platform::Vec2> _firstDensity;
    bool _isSoftware = false;
    /// The two differ only by the rounding of the viewport to whole pixels.
    platform::Vec2 _density{1, 1};
    std::vector<SDL_Vertex> _vertices;
};

}  // namespace desktop
