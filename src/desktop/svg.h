#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "desktop/sdl.h"

namespace desktop {

/// The drawing stretched to exactly this many pixels, with alpha that is not premultiplied.
Owned<SDL_Surface> RasteriseSvg(std::string svg, int width, int height);

/// Rasters kept on disk between runs as raw pixels, since reading one back is quicker than drawing it again, keyed by
/// the drawing and the size. An entry that is damaged, or that was made of other art, at another size or by another
/// version of the rasteriser, is never given back: the drawing is rasterised again and kept in its place. A folder
/// that can't be written costs nothing but the time.
class SvgRasters {
public:
    /// Keeps nothing on disk when `folder` is empty.
    explicit SvgRasters(std::filesystem::path folder = {});

    /// The game's folder among the user's XDG caches, or empty when there is no home to find it in.
    static std::filesystem::path DefaultFolder();

    /// What `RasteriseSvg` would give, read back from the folder when it holds it.
    Owned<SDL_Surface> Rasterise(std::string svg, int width, int height);
    /// How many of the rasters given so far were rasterised rather than read back.
    std::size_t RasterisedCount() const { return _rasterisedCount; }

private:
    struct Header;

    static Owned<SDL_Surface> Read(const std::filesystem::path& entry, const Header& wanted);
    void Keep(const std::filesystem::path& entry, Header header, const SDL_Surface& pixels);

    std::filesystem::path _folder;
    bool _isWritable = true;
    std::size_t _rasterisedCount = 0;
};

}  // namespace desktop
