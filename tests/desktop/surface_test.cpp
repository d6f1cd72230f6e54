#include <fmt/core.h>
#include <gtest/gtest.h>

#include <thread>

#include "desktop/offscreen.h"
#include "desktop/texture_cache.h"
#include "engine/drawing.h"
#include "support/rig.h"

namespace desktop {
namespace {

using engine::Color;
using engine::FontWeight;
using engine::kScreenSize;
using engine::Sprite;

constexpr engine::Vec2 kMiddle = kScreenSize / 2;

Sprite Shape(std::string_view element) {
    return Sprite::Svg(fmt::format(R"(<svg width="10" height="10" viewBox="0 0 10 10">{}</svg>)", element));
}

Sprite Square(int color) {
    return Shape(fmt::format(R"(<rect width="10" height="10" fill="#{:06X}"/>)", color));
}

struct Surface : testing::Test {
    Offscreen screen{support::AssetsFolder()};
    platform::Surface& surface = screen.Surface();
};

TEST_F(Surface, AStretchedBackgroundReachesEveryCornerAtAnySize) {
    for (const int width : {97, 333, 432, 721}) {
        screen.BeginFrame(width);
        surface.DrawPicture(Square(0x40C080).Picture(), kScreenSize, {kMiddle}, {});
        const int bottom = static_cast<int>(std::lround(static_cast<float>(width) * kScreenSize.y / kScreenSize.x)) - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, bottom}, {width - 1, bottom}}) {
            EXPECT_NEAR(screen.PixelAt(x, y) >> 8 & 0xFF, 0xC0, 2) << width << ": " << x << ", " << y;
        }
    }
}

TEST_F(Surface, WhiteOnWhiteShowsNoFringeWhenTurnedOrScaled) {
    constexpr int kWidth = 144;
    const Sprite disc = Shape(R"(<circle cx="5" cy="5" r="4.9" fill="#FFFFFF"/>)");
    for (const platform::Placement placement : {platform::Placement{kMiddle, {3.3f, 2.7f}}, {kMiddle, {-2, 2}, 30}}) {
        screen.BeginFrame(kWidth);
        surface.FillRect({{}, kScreenSize}, {});
        surface.DrawPicture(disc.Picture(), {150, 150}, placement, {});
        surface.DrawText("Mire", FontWeight::Bold, 90, placement, {});
        std::uint32_t darkest = 0xFF;
        for (int i = 0; i < kWidth * kWidth * 2; ++i)
            darkest = std::min(darkest, screen.PixelAt(i % kWidth, i / kWidth) & 0xFF);
        EXPECT_GE(darkest, 0xF8u);
    }
}

TEST_F(Surface, ArtTurnsCounterClockwiseAndStaysInsideTheClip) {
    screen.BeginFrame(72);
    surface.SetClip(engine::Rect{{0, 0}, {kMiddle.x, kScreenSize.y}});
    const Sprite rightHalf = Shape(R"(<rect x="5" width="5" height="10" fill="#FFFFFF"/>)");
    surface.DrawPicture(rightHalf.Picture(), {400, 400}, {kMiddle, {1, 1}, 90}, Color::Rgb(0xFF0000));
    EXPECT_GT(screen.PixelAt(26, 65), 0xF00000u);
    EXPECT_EQ(screen.PixelAt(26, 85), 0u);
    EXPECT_EQ(screen.PixelAt(46, 65), 0u);
}

TEST_F(Surface, DrawnTextIsAsWideAsItWasMeasuredAtEverySize) {
    constexpr int kWidth = 720;
    const std::string text = "Hill mill, little WAVE 1100 till dull";
    for (const FontWeight weight : {FontWeight::Medium, FontWeight::Bold}) {
        for (const float size : {9.3f, 12.5f, 14.4f, 19.2f, 27.7f, 36.f}) {
            screen.BeginFrame(kWidth);
            surface.DrawText(text, weight, size, {kMiddle}, {});
            int left = kWidth;
            int right = 0;
            for (int x = 0; x < kWidth; ++x) {
                if (screen.PixelAt(x, 750) == 0) continue;
                left = std::min(left, x);
                right = x + 1;
            }
            const float sideBearings = 0.16f * size;
            EXPECT_NEAR(right - left, surface.MeasureText(text, weight) * size - sideBearings, 2.5) << size;
        }
    }
}

TEST_F(Surface, NothingIsRasterisedAgainUntilItsSizeChanges) {
    const auto draw = [this](int width, float progress) {
        const std::size_t before = screen.RasterisationCount();
        screen.BeginFrame(width);
        const platform::Placement placement{kMiddle * progress, {progress, progress}, 90 * progress};
        surface.DrawPicture(Sprite::Asset("icons/coin").Picture(), {90, 90}, placement, Color{}.WithAlpha(progress));
        surface.DrawText("12", FontWeight::Bold, 40, placement, Color{}.WithAlpha(progress));
        return screen.RasterisationCount() - before;
    };
    EXPECT_EQ(draw(432, 1), 2u);
    EXPECT_EQ(draw(432, 0.5f), 0u);
    EXPECT_EQ(draw(300, 1), 2u);
}

TEST_F(Surface, TheCacheDropsWhatIsOldButNeverWhatAFrameUses) {
    constexpr int kMoreThanFit = 20;
    const auto draw = [this](int count) {
        screen.BeginFrame(432);
        const std::size_t before = screen.RasterisationCount();
        for (int i = 0; i < count; ++i) surface.DrawPicture(Square(i).Picture(), kScreenSize, {kMiddle}, {});
        return static_cast<int>(screen.RasterisationCount() - before);
    };
    EXPECT_EQ(draw(kMoreThanFit), kMoreThanFit);
    EXPECT_EQ(draw(kMoreThanFit), 0);
    EXPECT_EQ(draw(1), 0);
    EXPECT_EQ(draw(1), 0);
    const int dropped = draw(kMoreThanFit);
    EXPECT_GT(dropped, 0);
    EXPECT_LT(dropped, kMoreThanFit / 2);
}

/// A cache on a software renderer, and a clock that frames set.
struct Cache : testing::Test {
    static constexpr std::size_t kAmple = std::size_t{24} << 20;

    /// Draws the texts in a frame at that time since the first, and tells how many of them had to be rasterised.
    int Frame(double seconds, std::initializer_list<std::string> texts) {
        const auto since =
            std::chrono::duration_cast<TextureCache::Clock::duration>(std::chrono::duration<double>(seconds));
        cache.BeginFrame(kAmple, TextureCache::Clock::time_point{} + since);
        int added = 0;
        for (const std::string& text : texts) {
            const TextureCache::Key key{0, 0, 40, text};
            if (cache.Find(key)) continue;
            cache.Add(*renderer, key, art.get());
            ++added;
        }
        return added;
    }

    Owned<SDL_Surface> target = Own(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 0, SDL_PIXELFORMAT_XRGB8888), "target");
    Owned<SDL_Renderer> renderer = Own(SDL_CreateSoftwareRenderer(target.get()), "renderer");
    Owned<SDL_Surface> art = Own(SDL_CreateRGBSurfaceWithFormat(0, 60, 30, 0, SDL_PIXELFORMAT_ARGB8888), "art");
    TextureCache cache;
};

TEST_F(Cache, CountsEveryPixelOfTheTexturesItHolds) {
    Frame(0, {"12"});
    int width = 0;
    int height = 0;
    SDL_QueryTexture(cache.Find({0, 0, 40, "12"})->texture.get(), nullptr, nullptr, &width, &height);
    EXPECT_GE(cache.Bytes(), std::size_t{4} * width * height);
}

TEST_F(Cache, DropsWhatNoFrameHasDrawnForTenSeconds) {
    EXPECT_EQ(Frame(0, {"kept", "passing"}), 2);
    EXPECT_EQ(Frame(6, {"kept"}), 0);
    EXPECT_EQ(Frame(9.9, {"kept", "passing"}), 0);
    EXPECT_EQ(Frame(19.5, {"kept"}), 0);
    EXPECT_EQ(Frame(20, {"kept", "passing"}), 1);
    // Not even after a long wait does a frame lose what it draws.
    EXPECT_EQ(Frame(100, {"kept", "passing"}), 0);
}

TEST_F(Cache, ACountdownKeepsOnlyItsLastFewTexts) {
    Frame(0, {"Lives"});
    const std::size_t text = cache.Bytes();
    std::size_t largest = 0;
    for (int frame = 0; frame <= 120 * 20; ++frame) {
        const int left = 24 * 60 - frame / 20;
        Frame(frame / 20.0, {"Lives", fmt::format("{:02}:{:02}", left / 60, left % 60)});
        largest = std::max(largest, cache.Bytes());
    }
    // The label, and a text for each second of the last `kUnusedFor`.
    EXPECT_LE(largest, static_cast<std::size_t>(TextureCache::kUnusedFor.count() + 2) * text);
}

TEST_F(Cache, KeepsWhatEveryFrameDrawsHoweverLongAgoItWasMade) {
    EXPECT_EQ(Frame(0, {"kept"}), 1);
    for (int second = 1; second <= 30; ++second) EXPECT_EQ(Frame(second, {"kept"}), 0) << second;
    // A frame that covers it, such as a panel's.
    EXPECT_EQ(Frame(30.5, {}), 0);
    EXPECT_EQ(Frame(31, {"kept"}), 0);
}

/// What is wrong with the textures of the rasters on every renderer that the game may draw with, tried on a window of
/// the offscreen video driver.
std::string WrongTextures() {
    if (SDL_VideoInit("offscreen") != 0) return fmt::format("no offscreen video: {}\n", SDL_GetError());
    std::string wrong;
    int others = 0;
    {
        const Owned<SDL_Surface> art =
            Own(SDL_CreateRGBSurfaceWithFormat(0, 60, 30, 0, SDL_PIXELFORMAT_ARGB8888), "art");
        const Owned<SDL_Window> window = Own(SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), "window");
        for (int driver = 0; driver < SDL_GetNumRenderDrivers(); ++driver) {
            SDL_RendererInfo info{};
            SDL_GetRenderDriverInfo(driver, &info);
            const Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), driver, 0));
            if (!renderer) continue;
            TextureCache cache;
            cache.BeginFrame(std::size_t{24} << 20, {});
            int access = -1;
            SDL_QueryTexture(cache.Add(*renderer, {0, 60, 30}, art.get()).texture.get(), nullptr, &access, nullptr,
                             nullptr);
            const bool software = std::string_view(info.name) == "software";
            others += software ? 0 : 1;
            // The software renderer keeps a streaming texture's pixels as they are, and would run-length encode a
            // static one. Any other keeps its own copy of a static one, and of a streaming one a second beside it.
            if (access != (software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC))
                wrong += fmt::format("{} has a texture of access {}\n", info.name, access);
        }
    }
    SDL_VideoQuit();
    return others > 0 ? wrong : wrong + "only the software renderer could be tried\n";
}

/// In a process of its own, as the GL drivers leave allocations behind them when they are unloaded.
TEST(TextureCache, HoldsEachRasterOnceOnEveryRenderer) {
    EXPECT_EXIT(
        {
            const std::string wrong = WrongTextures();
            std::fputs(wrong.c_str(), stderr);
            std::_Exit(wrong.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST(Offscreen, EachThreadMayHaveItsOwn) {
    std::vector<std::jthread> threads;
    for (int color = 1; color <= 4; ++color) {
        threads.emplace_back([color] {
            for (int round = 0; round < 5; ++round) {
                Offscreen screen(support::AssetsFolder());
                screen.BeginFrame(72);
                screen.Surface().DrawPicture(Square(color * 50).Picture(), kScreenSize, {kMiddle}, {});
                screen.Surface().DrawText("Mire", FontWeight::Bold, 200, {kMiddle}, {});
                EXPECT_NEAR(screen.PixelAt(1, 1), color * 50, 2);
            }
        });
    }
}

}  // namespace
}  // namespace desktop
