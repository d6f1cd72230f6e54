/*
 * Checks what the desktop draws by reading pixels back from an offscreen screen, and how rarely it
 * has to rasterise by counting. The first tests draw whole frames, each begun with a width in
 * pixels that sets the scale for the drawing calls after it. The next ones drive the texture cache
 * alone, with times made up by the test. The last ones build rasterisers over one folder again and
 * again, as successive runs would, damage what they left there, and try folder choice and threads.
 */
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "desktop/offscreen.h"
#include "desktop/sdl_surface.h"
#include "desktop/svg.h"
#include "desktop/temp_folder.h"
#include "desktop/texture_cache.h"
#include "engine/drawing.h"
#include "setting.h"
#include "support/rig.h"

namespace desktop {
namespace {

using engine::Color;
using engine::FontWeight;
using engine::kScreenSize;
using engine::Sprite;

constexpr engine::Vec2 kMiddle = kScreenSize / 2;

// The picture measures 10 by 10, so the shapes in the tests are given in tenths of its sides.
Sprite Shape(std::string_view element) {
    return Sprite::Svg(fmt::format(R"(<svg width="10" height="10" viewBox="0 0 10 10">{}</svg>)", element));
}

// Each colour makes a different SVG text, so squares of different colours are different pictures
// to the caches.
Sprite Square(int color) {
    return Shape(fmt::format(R"(<rect width="10" height="10" fill="#{:06X}"/>)", color));
}

struct Surface : testing::Test {
    // Declared before the reference below, which is taken from it.
    Offscreen screen{support::AssetsFolder()};
    platform::Surface& surface = screen.Surface();
};

TEST_F(Surface, AStretchedBackgroundReachesEveryCornerAtAnySize) {
    for (const int width : {97, 333, 432, 721}) {
        screen.BeginFrame(width);
        surface.DrawPicture(Square(0x40C080).Picture(), kScreenSize, {kMiddle}, {});
        // The last row of pixels. At 1500 to 720, the ratio of the resized window further down, a
        // width of 97 gives 202.08, hence 202 rows and the last one is 201.
        const int bottom = static_cast<int>(std::lround(static_cast<float>(width) * kScreenSize.y / kScreenSize.x)) - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, bottom}, {width - 1, bottom}}) {
            // The shift binds tighter than the mask, so this picks the green byte, 0xC0 of
            // 0x40C080.
            EXPECT_NEAR(screen.PixelAt(x, y) >> 8 & 0xFF, 0xC0, 2) << width << ": " << x << ", " << y;
        }
    }
}

TEST_F(Surface, WhiteOnWhiteShowsNoFringeWhenTurnedOrScaled) {
    constexpr int kWidth = 144;
    const Sprite disc = Shape(R"(<circle cx="5" cy="5" r="4.9" fill="#FFFFFF"/>)");
    // One placement stretches the two axes unevenly, the other mirrors and turns, so that edges
    // fall between pixels.
    for (const platform::Placement placement : {platform::Placement{kMiddle, {3.3f, 2.7f}}, {kMiddle, {-2, 2}, 30}}) {
        screen.BeginFrame(kWidth);
        surface.FillRect({{}, kScreenSize}, {});
        surface.DrawPicture(disc.Picture(), {150, 150}, placement, {});
        surface.DrawText("Mire", FontWeight::Bold, 90, placement, {});
        std::uint32_t darkest = 0xFF;
        // Goes through 288 rows of 144 pixels: i = 145 is column 1 of row 1. Only the blue byte is
        // looked at, which a grey fringe would darken as well.
        for (int i = 0; i < kWidth * kWidth * 2; ++i)
            darkest = std::min(darkest, screen.PixelAt(i % kWidth, i / kWidth) & 0xFF);
        // Soft edges that had been mixed with black would leave pixels well below this.
        EXPECT_GE(darkest, 0xF8u);
    }
}

TEST_F(Surface, ArtTurnsCounterClockwiseAndStaysInsideTheClip) {
    screen.BeginFrame(72);
    // Only the left half of the screen may be drawn on.
    surface.SetClip(engine::Rect{{0, 0}, {kMiddle.x, kScreenSize.y}});
    const Sprite rightHalf = Shape(R"(<rect x="5" width="5" height="10" fill="#FFFFFF"/>)");
    // At a tenth of the scale the art covers columns 16 to 56 and rows 55 to 95 around (36, 75).
    // Turned a quarter counter-clockwise, its filled right half becomes the upper one. So (26, 65)
    // is red, (26, 85) lies in the empty half, and (46, 65) is filled but beyond the clip at
    // column 36. The white fill takes on the tint.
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
                // One row through the middle of the text is enough, as the text begins with H and
                // ends with l, whose upright stems cross it.
                if (screen.PixelAt(x, 750) == 0) continue;
                left = std::min(left, x);
                // One past the last lit pixel, so that right - left is a width.
                right = x + 1;
            }
            // The measured width includes the blank margins before the first letter and after the
            // last, which no lit pixel shows. At size 36 that allows for 5.76 pixels.
            const float sideBearings = 0.16f * size;
            // The measure is for a size of 1 and is multiplied up. At a width of 720 a unit of the
            // drawing is one pixel, so the two can be compared directly.
            EXPECT_NEAR(right - left, surface.MeasureText(text, weight) * size - sideBearings, 2.5) << size;
        }
    }
}

TEST_F(Surface, NothingIsRasterisedAgainUntilItsSizeChanges) {
    const auto draw = [this](int width, float progress) {
        const std::size_t before = screen.RasterisationCount();
        screen.BeginFrame(width);
        // Progress shrinks, shifts, turns and fades what is drawn, but leaves the size asked for
        // as it is.
        const platform::Placement placement{kMiddle * progress, {progress, progress}, 90 * progress};
        surface.DrawPicture(Sprite::Asset("icons/coin").Picture(), {90, 90}, placement, Color{}.WithAlpha(progress));
        surface.DrawText("12", FontWeight::Bold, 40, placement, Color{}.WithAlpha(progress));
        return screen.RasterisationCount() - before;
    };
    EXPECT_EQ(draw(432, 1), 2u);
    // Half the scale draws from the rasters of the frame before. Only the new width on the next
    // line changes the sizes, and then the picture and the text are both made again.
    EXPECT_EQ(draw(432, 0.5f), 0u);
    EXPECT_EQ(draw(300, 1), 2u);
}

TEST_F(Surface, TheCacheDropsWhatIsOldButNeverWhatAFrameUses) {
    // At a width of 432 a full-screen picture has 432 by 900 pixels, about 1.6 million bytes at
    // four a pixel, so twenty come to some 31 million.
    constexpr int kMoreThanFit = 20;
    const auto draw = [this](int count) {
        screen.BeginFrame(432);
        const std::size_t before = screen.RasterisationCount();
        for (int i = 0; i < count; ++i) surface.DrawPicture(Square(i).Picture(), kScreenSize, {kMiddle}, {});
        return static_cast<int>(screen.RasterisationCount() - before);
    };
    EXPECT_EQ(draw(kMoreThanFit), kMoreThanFit);
    // A frame that draws more than fits keeps all of it, or every frame like it would rasterise
    // all twenty again.
    EXPECT_EQ(draw(kMoreThanFit), 0);
    // Frames that draw a single picture free the other nineteen to be dropped.
    EXPECT_EQ(draw(1), 0);
    EXPECT_EQ(draw(1), 0);
    const int dropped = draw(kMoreThanFit);
    EXPECT_GT(dropped, 0);
    // Only as many are dropped as the room requires, and not everything the last frame left
    // undrawn.
    EXPECT_LT(dropped, kMoreThanFit / 2);
}

/// A cache on a software renderer, and a clock that frames set.
struct Cache : testing::Test {
    // Far more than these few small textures take, so what the tests see dropped goes because of
    // its age and not for want of room.
    static constexpr std::size_t kAmple = std::size_t{24} << 20;

    /// Draws the texts in a frame at that time since the first, and tells how many of them had to be rasterised.
    int Frame(double seconds, std::initializer_list<std::string> texts) {
        // The times are made up and handed to the cache, so half a minute passes without any
        // waiting.
        const auto since =
            std::chrono::duration_cast<TextureCache::Clock::duration>(std::chrono::duration<double>(seconds));
        cache.BeginFrame(kAmple, TextureCache::Clock::time_point{} + since);
        int added = 0;
        for (const std::string& text : texts) {
            const TextureCache::Key key{0, 0, 40, text};
            // A hit also counts as a use, which is what keeps a text from growing old.
            if (cache.Find(key)) continue;
            // Every text gets the same art, so entries cost the same and the number of bytes tells
            // how many there are.
            cache.Add(*renderer, key, art.get());
            ++added;
        }
        return added;
    }

    Owned<SDL_Surface> target = Own(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 0, SDL_PIXELFORMAT_XRGB8888), "target");
    Owned<SDL_Renderer> renderer = Own(SDL_CreateSoftwareRenderer(target.get()), "renderer");
    Owned<SDL_Surface> art = Own(SDL_CreateRGBSurfaceWithFormat(0, 60, 30, 0, SDL_PIXELFORMAT_ARGB8888), "art");
    // Declared last and so destroyed first: the textures go before their renderer, and the
    // renderer before the surface it draws on.
    TextureCache cache;
};

TEST_F(Cache, CountsEveryPixelOfTheTexturesItHolds) {
    Frame(0, {"12"});
    int width = 0;
    int height = 0;
    // Asks the texture for its real size instead of trusting the 60 by 30 of the art, since the
    // bytes to be counted are those of the texture.
    SDL_QueryTexture(cache.Find({0, 0, 40, "12"})->texture.get(), nullptr, nullptr, &width, &height);
    EXPECT_GE(cache.Bytes(), std::size_t{4} * width * height);
}

TEST_F(Cache, DropsWhatNoFrameHasDrawnForTenSeconds) {
    EXPECT_EQ(Frame(0, {"kept", "passing"}), 2);
    EXPECT_EQ(Frame(6, {"kept"}), 0);
    // 9.9 s after its first use "passing" is still there, and this use starts its time anew. At
    // 19.5 s it has gone undrawn for 9.6 s, at 20 s for 10.1 s, so it alone is made again.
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
    // Two minutes at twenty frames a second, both ends included.
    for (int frame = 0; frame <= 120 * 20; ++frame) {
        // Whole division makes the text change once a second, from 24:00 at frame 0 to 22:00 at
        // frame 2400. Were nothing dropped, 121 texts and the label would pile up.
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
    // The frame between drew nothing, and that alone must not cost the texture, which was last
    // drawn one second ago.
    EXPECT_EQ(Frame(31, {"kept"}), 0);
}

/// What is wrong with the textures of the rasters on every renderer that the game may draw with, tried on a window of
/// the offscreen video driver.
std::string WrongTextures() {
    // An empty result means that nothing is wrong; each complaint is a line of its own.
    if (SDL_VideoInit("offscreen") != 0) return fmt::format("no offscreen video: {}\n", SDL_GetError());
    std::string wrong;
    // Counts the renderers tried apart from the software one.
    int others = 0;
    {
        const Owned<SDL_Surface> art =
            Own(SDL_CreateRGBSurfaceWithFormat(0, 60, 30, 0, SDL_PIXELFORMAT_ARGB8888), "art");
        const Owned<SDL_Window> window = Own(SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN), "window");
        for (int driver = 0; driver < SDL_GetNumRenderDrivers(); ++driver) {
            SDL_RendererInfo info{};
            SDL_GetRenderDriverInfo(driver, &info);
            // Null is an expected outcome here, as not every driver that SDL lists can work with
            // this window. Such a driver is passed over.
            const Owned<SDL_Renderer> renderer(SDL_CreateRenderer(window.get(), driver, 0));
            if (!renderer) continue;
            // A new cache for each renderer, destroyed before it, as textures belong to the
            // renderer that made them.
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
    // Comes after the inner block, whose end has already released the window and the art.
    SDL_VideoQuit();
    // Having tried only the software renderer is itself a failure, since the rule for static
    // textures would then go unchecked.
    return others > 0 ? wrong : wrong + "only the software renderer could be tried\n";
}

/// In a process of its own, as the GL drivers leave allocations behind them when they are unloaded.
TEST(TextureCache, HoldsEachRasterOnceOnEveryRenderer) {
    // The verdict reaches the parent as the exit code, and the complaints through stderr. _Exit
    // runs no exit handlers, so nothing that a driver left behind can change the code.
    EXPECT_EXIT(
        {
            const std::string wrong = WrongTextures();
            std::fputs(wrong.c_str(), stderr);
            std::_Exit(wrong.empty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        testing::ExitedWithCode(EXIT_SUCCESS), "");
}

/// Art on disk, read back by the runs that come after the first.
struct KeptRasters : testing::Test {
    // The two leaves differ only in the digits of their colour and are equally long, so that size
    // can't tell their entries apart.
    static constexpr std::string_view kLeaf =
        R"(<svg viewBox="0 0 10 10"><path d="M1 9 Q1 1 9 1 Q9 9 1 9" fill="#3C8" opacity="0.8"/></svg>)";
    static constexpr std::string_view kAutumnLeaf =
        R"(<svg viewBox="0 0 10 10"><path d="M1 9 Q1 1 9 1 Q9 9 1 9" fill="#C83" opacity="0.8"/></svg>)";
    static constexpr std::string_view kMoon =
        R"(<svg viewBox="0 0 10 10"><circle cx="4" cy="5" r="4" fill="#FE8"/></svg>)";

    /// Rasterises in a run of its own, and tells whether it had to.
    bool Rasterised(std::string_view svg, int width, int height, Owned<SDL_Surface>* pixels = nullptr) {
        // A new object for each call, so what it doesn't have to rasterise can only have come from
        // the folder.
        SvgRasters rasters(folder.path);
        auto made = rasters.Rasterise(std::string(svg), width, height);
        // Compared on every call with a raster made directly, so an entry that is read back
        // wrongly fails here even where the caller only asks for the count.
        Expect(*made, *RasteriseSvg(std::string(svg), width, height));
        if (pixels) *pixels = std::move(made);
        return rasters.RasterisedCount() == 1;
    }

    static void Expect(const SDL_Surface& pixels, const SDL_Surface& wanted) {
        ASSERT_EQ(pixels.format->format, wanted.format->format);
        ASSERT_EQ(pixels.w, wanted.w);
        ASSERT_EQ(pixels.h, wanted.h);
        for (int y = 0; y < wanted.h; ++y) {
            // Row by row and without the end of the pitch, which may be padding with arbitrary
            // bytes. The checks above keep the comparison within both surfaces.
            ASSERT_EQ(std::memcmp(static_cast<const char*>(pixels.pixels) + y * pixels.pitch,
                                  static_cast<const char*>(wanted.pixels) + y * wanted.pitch,
                                  static_cast<std::size_t>(wanted.w) * wanted.format->BytesPerPixel),
                      0)
                << "row " << y;
        }
    }

    /// The one entry in the folder.
    std::filesystem::path Entry() const {
        // Tests that damage an entry rely on there being just one, which holds right after a
        // single raster in an emptied folder.
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) entries.push_back(entry.path());
        EXPECT_EQ(entries.size(), 1u);
        return entries.empty() ? folder.path : entries.front();
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    static void Write(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::ssize(bytes));
    }

    TempFolder folder;
};

TEST_F(KeptRasters, ALaterRunReadsBackWhatTheFirstRasterisedAtThatSize) {
    EXPECT_TRUE(Rasterised(kLeaf, 40, 30));
    EXPECT_FALSE(Rasterised(kLeaf, 40, 30));
    // 30 by 40 has as many pixels as 40 by 30 but needs an entry of its own. The last two calls
    // show that later entries don't push out earlier ones.
    EXPECT_TRUE(Rasterised(kLeaf, 30, 40));
    EXPECT_TRUE(Rasterised(kMoon, 40, 30));
    EXPECT_FALSE(Rasterised(kLeaf, 30, 40));
    EXPECT_FALSE(Rasterised(kLeaf, 40, 30));
}

TEST_F(KeptRasters, ADamagedStaleOrForeignEntryIsNeverShownButMadeAgain) {
    using Damage = std::function<void(const std::filesystem::path& entry)>;
    // Gives the bytes of a perfectly valid entry made elsewhere. Written under the name of
    // another, it can be told only by what it says of its art and size.
    const auto other = [](std::string_view svg, int width, int height) {
        const TempFolder elsewhere;
        SvgRasters(elsewhere.path).Rasterise(std::string(svg), width, height);
        return Read(std::filesystem::directory_iterator(elsewhere.path)->path());
    };
    const std::vector<std::pair<std::string, Damage>> damages{
        {"cut short",
         [](const auto& entry) { std::filesystem::resize_file(entry, std::filesystem::file_size(entry) - 1); }},
        {"cut to its first bytes", [](const auto& entry) { std::filesystem::resize_file(entry, 100); }},
        {"empty", [](const auto& entry) { Write(entry, ""); }},
        {"a pixel changed",
         [](const auto& entry) {
             std::string bytes = Read(entry);
             // Flips a single bit halfway through, which changes neither the length nor the
             // beginning of the entry.
             bytes[bytes.size() / 2] ^= 0x10;
             Write(entry, bytes);
         }},
        {"garbage", [](const auto& entry) { Write(entry, std::string(std::filesystem::file_size(entry), '\x5A')); }},
        {"made by another version of the rasteriser",
         [](const auto& entry) {
             std::string bytes = Read(entry);
             // The version follows the magic and the layout.
             bytes[12] ^= 0x01;
             Write(entry, bytes);
         }},
        {"another size", [&](const auto& entry) { Write(entry, other(kLeaf, 30, 40)); }},
        {"other art", [&](const auto& entry) { Write(entry, other(kMoon, 40, 30)); }},
        {"other art as long", [&](const auto& entry) { Write(entry, other(kAutumnLeaf, 40, 30)); }},
        {"a folder",
         [](const auto& entry) {
             std::filesystem::remove(entry);
             std::filesystem::create_directory(entry);
         }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Each damage starts from an empty folder, so that the first call must rasterise and Entry
        // finds one entry.
        std::filesystem::remove_all(folder.path);
        ASSERT_TRUE(Rasterised(kLeaf, 40, 30));
        damage(Entry());
        EXPECT_TRUE(Rasterised(kLeaf, 40, 30));
        // A folder that sits under the entry's name may keep the new entry from taking its place,
        // so only the right pixels are asked for in that case.
        if (name != "a folder") {
            EXPECT_FALSE(Rasterised(kLeaf, 40, 30)) << "made again in its place";
        }
    }
}

TEST_F(KeptRasters, AFolderThatCantBeWrittenCostsOnlyTheTime) {
    const TempFolder elsewhere;
    // A path below an ordinary file can't be made into a folder, so nothing can be kept there.
    const std::filesystem::path aFile = elsewhere.Write("file", "");
    for (int run = 0; run < 2; ++run) {
        SvgRasters rasters(aFile / "rasters");
        for (int size = 1; size <= 3; ++size) {
            Expect(*rasters.Rasterise(std::string(kLeaf), 20 * size, 10),
                   *RasteriseSvg(std::string(kLeaf), 20 * size, 10));
        }
        // Three in both runs: the second finds nothing to read back, yet gets the right pixels.
        EXPECT_EQ(rasters.RasterisedCount(), 3u);
    }
    {
        // The raster has 40 by 30 pixels of four bytes, 4800 in all, so 1000 bytes cut off an
        // entry that stores them plainly. No piece of it may stay behind.
        const FullDisk full(1000);
        EXPECT_TRUE(Rasterised(kLeaf, 40, 30));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path)) << "nothing written but the folder";
    EXPECT_TRUE(Rasterised(kLeaf, 40, 30));
    EXPECT_FALSE(Rasterised(kLeaf, 40, 30));
}

TEST_F(KeptRasters, AWindowBeingResizedKeepsOnlyTheSizeOfItsFirstFrame) {
    const Owned<SDL_Surface> target =
        Own(SDL_CreateRGBSurfaceWithFormat(0, 720, 1500, 0, SDL_PIXELFORMAT_XRGB8888), "target");
    const Owned<SDL_Renderer> renderer = Own(SDL_CreateSoftwareRenderer(target.get()), "renderer");
    SdlSurface surface(support::AssetsFolder(), folder.path / "rasters");
    surface.SetRenderer(*renderer);
    // The first width comes back at the end, and the widths between are those of a window being
    // dragged.
    for (const int width : {432, 433, 500, 640, 432}) {
        surface.BeginFrame({0, 0, width, width * 1500 / 720});
        surface.DrawPicture(Sprite::Asset("icons/coin").Picture(), {90, 90}, {kMiddle}, {});
        surface.DrawPicture(Square(0x336699).Picture(), kScreenSize, {kMiddle}, {});
    }
    // One entry for each of the two pictures, both of the first size. Keeping every size could
    // leave up to eight, two for each of the four widths.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "rasters"), {}), 2);
}

TEST(RasterFolder, IsWhereTheUsersCachesAre) {
    // A cache variable that is unset, empty or not an absolute path gives way to the home folder.
    // With no home either, the folder is empty.
    const struct {
        const char* caches;
        const char* home;
        std::filesystem::path folder;
    } cases[] = {
        {"/srv/caches", "/home/ada", "/srv/caches/mire-lantern/rasters"},
        {nullptr, "/home/ada", "/home/ada/.cache/mire-lantern/rasters"},
        {"", "/home/ada", "/home/ada/.cache/mire-lantern/rasters"},
        {"caches", "/home/ada", "/home/ada/.cache/mire-lantern/rasters"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& each : cases) {
        // Puts the old value back at the end of each round, since the environment is shared by the
        // whole process. Null unsets the variable.
        const Setting caches("XDG_CACHE_HOME", each.caches);
        const Setting home("HOME", each.home);
        EXPECT_EQ(SvgRasters::DefaultFolder(), each.folder) << (each.caches ? each.caches : "unset");
    }
}

TEST(Offscreen, EachThreadMayHaveItsOwn) {
    // The threads are joined when this is destroyed, so their expectations are all made before the
    // test ends.
    std::vector<std::jthread> threads;
    for (int color = 1; color <= 4; ++color) {
        // The colour is captured by value, as the loop changes its own while the thread runs.
        threads.emplace_back([color] {
            // Screens are made and destroyed in each round while the other threads are drawing on
            // theirs.
            for (int round = 0; round < 5; ++round) {
                Offscreen screen(support::AssetsFolder());
                screen.BeginFrame(72);
                screen.Surface().DrawPicture(Square(color * 50).Picture(), kScreenSize, {kMiddle}, {});
                screen.Surface().DrawText("Mire", FontWeight::Bold, 200, {kMiddle}, {});
                // The colours are 50, 100, 150 and 200 in the blue byte, so a pixel from another
                // thread's screen would be off by at least 50. The corner lies clear of the text
                // in the middle.
                EXPECT_NEAR(screen.PixelAt(1, 1), color * 50, 2);
            }
        });
    }
}

}  // namespace
}  // namespace desktop
