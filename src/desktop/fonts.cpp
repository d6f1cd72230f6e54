#include "desktop/fonts.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>

namespace desktop {
namespace {

/// Large enough for whole pixels to be a fine measure.
constexpr float kMeasuringSize = 1000;
constexpr std::size_t kMostRememberedWidths = 4096;

}  // namespace

class Fonts::Face {
public:
    explicit Face(const std::filesystem::path& file) {
        const auto lock = LockSdlGlobals();
        if (TTF_Init() != 0) ThrowSdlError("cannot start the font library");
        _font = TTF_OpenFont(file.c_str(), 1);
        if (!_font) {
            TTF_Quit();
            throw std::runtime_error("missing asset " + file.string());
        }
        // The one mode that doesn't round each advance to a pixel, so that widths scale with the size.
        TTF_SetFontHinting(_font, TTF_HINTING_LIGHT_SUBPIXEL);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        const auto lock = LockSdlGlobals();
        TTF_CloseFont(_font);
        TTF_Quit();
    }

    float Measure(std::string_view text) {
        if (const auto known = _widths.find(text); known != _widths.end()) return known->second;
        if (_widths.size() >= kMostRememberedWidths) _widths.clear();
        std::string line(text);
        const float ems = static_cast<float>(Width(line, kMeasuringSize)) / kMeasuringSize;
        _widths.emplace(std::move(line), ems);
        return ems;
    }

    Owned<SDL_Surface> Rasterise(const std::string& line, float size) {
        if (Width(line, size) == 0) return nullptr;
        return Own(TTF_RenderUTF8_Blended(_font, line.c_str(), {255, 255, 255, 255}), "cannot draw text");
    }

private:
    /// Also leaves the font at that size.
    int Width(const std::string& line, float size) {
        if (size != _size) {
            // Point sizes are whole numbers, but at this resolution a point is a small fraction of a pixel.
            constexpr unsigned kDotsPerInch = 2;
            constexpr float kPointsPerPixel = 72.f / kDotsPerInch;
            TTF_SetFontSizeDPI(_font, static_cast<int>(std::lround(size * kPointsPerPixel)), kDotsPerInch,
                               kDotsPerInch);
            _size = size;
        }
        int width = 0;
        TTF_SizeUTF8(_font, line.c_str(), &width, nullptr);
        return width;
    }

    TTF_Font* _font = nullptr;
    float _size = 0;
    std::map<std::string, float, std::less<>> _widths;
};

Fonts::Fonts(const std::filesystem::path& folder)
    : _faces{std::make_unique<Face>(folder / "Quicksand-Medium.ttf"),
             std::make_unique<Face>(folder / "Quicksand-Bold.ttf")} {}

Fonts::~Fonts() = default;

float Fonts::Measure(std::string_view text, platform::FontWeight weight) {
    return _faces.at(static_cast<std::size_t>(weight))->Measure(text);
}

Owned<SDL_Surface> Fonts::Rasterise(std::string_view text, platform::FontWeight weight, float size) {
    return _faces.at(static_cast<std::size_t>(weight))->Rasterise(std::string(text), size);
}

}  // namespace desktop
