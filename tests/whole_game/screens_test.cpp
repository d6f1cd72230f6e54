#include <gtest/gtest.h>

#include <cmath>

#include "desktop/offscreen.h"
#include "engine/text.h"
#include "game/core/constants.h"
#include "screens/tour.h"

namespace {

using engine::Object;
using engine::Text;
using support::Player;

/// Large enough for the strokes of small letters to cover whole pixels.
constexpr int kWidth = 720;

std::string PathOf(const Object& object) {
    return (object.Parent() ? PathOf(*object.Parent()) + "/" : "") + object.Name();
}

engine::Rect OnScreen(const Object& object) {
    return object.ToScreen()(object.LocalRect());
}

/// False for text that a panel covers, a list has scrolled away, or that is dimmed or faded on purpose.
bool IsMeantToBeRead(const Player& player, const Object& text) {
    const engine::Rect rect = OnScreen(text);
    for (const Object* object = &text; object; object = object->Parent()) {
        if (object->look.tint != engine::Color{}) return false;
        const engine::Rect window = object->clipsChildren ? OnScreen(*object) : engine::Rect{{}, engine::kScreenSize};
        if (!window.Contains(rect.min) || !window.Contains(rect.max)) return false;
    }
    const Object* front = player.App().input.HitTest(rect.Center());
    return !front || support::IsWithin(&text, front);
}

double Luminance(std::uint32_t rgb) {
    const auto linear = [rgb](int shift) {
        const double channel = ((rgb >> shift) & 0xFF) / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
}

std::vector<std::uint32_t> Pixels(desktop::Offscreen& picture, const engine::Rect& rect) {
    std::vector<std::uint32_t> pixels;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            pixels.push_back(picture.PixelAt(x, static_cast<int>(engine::kScreenSize.y) - 1 - y));
        }
    }
    return pixels;
}

/// Compares the screen with and without its letters: where a letter covers a pixel, that gives both colours.
void ExpectContrast(Player& player, const std::vector<Text*>& texts) {
    std::vector<std::vector<std::uint32_t>> inked;
    desktop::Offscreen& picture = player.Draw(kWidth);
    for (Text* text : texts) {
        inked.push_back(Pixels(picture, OnScreen(text->Owner())));
        text->SetEnabled(false);
    }
    player.Draw(kWidth);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i]->SetEnabled(true);
        const std::vector<std::uint32_t> bare = Pixels(picture, OnScreen(texts[i]->Owner()));
        std::vector<double> ratios;
        for (std::size_t pixel = 0; pixel < bare.size(); ++pixel) {
            if (bare[pixel] == inked[i][pixel]) continue;
            const double ratio = (Luminance(bare[pixel]) + 0.05) / (Luminance(inked[i][pixel]) + 0.05);
            ratios.push_back(std::max(ratio, 1 / ratio));
        }
        ASSERT_FALSE(ratios.empty()) << PathOf(texts[i]->Owner()) << " isn't drawn";
        // The lower ratios are those of the letters' soft edges.
        std::ranges::sort(ratios);
        EXPECT_GE(ratios[ratios.size() * 4 / 5], 4.5) << PathOf(texts[i]->Owner());
    }
}

TEST(EveryScreen, HasControlsLargeEnoughAndTextThatCanBeRead) {
    screens::Tour([](const std::string& name, Player& player) {
        SCOPED_TRACE(name);
        for (const engine::Control* control : player.All<engine::Control>()) {
            const engine::Vec2 size = control->Owner().Size();
            if (control->takesTouches) {
                EXPECT_GE(std::min(size.x, size.y), 110) << PathOf(control->Owner());
            }
        }
        std::vector<Text*> texts = player.All<Text>();
        std::erase_if(texts,
                      [&](Text* text) { return text->GetText().empty() || !IsMeantToBeRead(player, text->Owner()); });
        for (Text* text : texts) EXPECT_GE(text->FittedSize(), 28) << PathOf(text->Owner());
        // A toast and the debug log take no touches, but cover what is behind them.
        if (!player.Sees("Toast") && !player.Sees("ScreenLog")) ExpectContrast(player, texts);

        const std::size_t rasterised = player.Draw(kWidth).RasterisationCount();
        EXPECT_EQ(player.Draw(kWidth).RasterisationCount(), rasterised);
    });
}

/// How many of the frames in `seconds` would let the window draw at its lower rate.
int RestingFrames(Player& player, double seconds) {
    int resting = 0;
    for (auto frames = std::lround(seconds * player.framesPerSecond); frames > 0; --frames) {
        resting += player.Frames().App().IsMoving() ? 0 : 1;
    }
    return resting;
}

/// Where only what loops for ever moves, the window may draw at a lower rate; a press, a glide, a level, a panel's
/// entrance or the meter that the player times a tap against may not.
TEST(EveryScreen, RestsOnlyWhileNothingButItsAmbienceMoves) {
    Player player;
    player.levelFiles[2] = R"({"idea": "Test.", "ghost": [0, 0], "goal": [0, 1]})";
    const auto moving = [&](double seconds) { return player.Wait(seconds).App().IsMoving(); };
    EXPECT_FALSE(moving(1)) << "the main menu, once its buttons have popped in";
    player.Press(engine::kScreenSize / 2);
    EXPECT_TRUE(moving(0.1)) << "while the player holds a press";
    player.Release();
    EXPECT_FALSE(moving(0.1));
    player.Tap("Play");
    player.AwaitScene(game::Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME);
    EXPECT_FALSE(moving(1)) << "level selection";
    player.App().input.Wheel(engine::kScreenSize / 2, -4);
    EXPECT_TRUE(moving(0.05)) << "while the list glides";
    EXPECT_FALSE(moving(3));
    player.EnterLevel(1);
    EXPECT_TRUE(moving(3)) << "a level";

    player.ShootSolution().Await("Winner");
    EXPECT_EQ(RestingFrames(player, 7), 0) << "the winner panel, whose needle sweeps until the player claims";
    player.App().SetSuspended(true);
    EXPECT_FALSE(moving(0.5)) << "the winner panel in a pause, which holds the needle";
    player.App().SetSuspended(false);
    player.Tap("Winner/Claim");
    player.Await("Ad").Tap("Ad/Finish");
    EXPECT_FALSE(moving(1)) << "the winner panel, claimed: its rays turn and the ghost bobs";

    // Claimed at once, and the ad closed, the stars are still stamped in one by one, each with a burst of sparkles.
    player.Tap("Winner/Retry");
    player.AwaitScene(game::Constants::LevelIds::Of(1));
    player.ShootSolution().Await("Winner");
    const double shown = player.App().time.RealTime();
    ASSERT_TRUE(player.WaitUntil([&] { return player.CanTap("Winner/Claim"); }, 1));
    player.Tap("Winner/Claim");
    player.Await("Ad").Tap("Ad/Close");
    const double stamped = 2.3 - (player.App().time.RealTime() - shown);
    EXPECT_EQ(RestingFrames(player, stamped), 0) << "the winner panel's stars";
    EXPECT_FALSE(moving(0.2)) << "the winner panel, once its stars are in";

    player.Tap("Winner/Next");
    player.AwaitScene(game::Constants::LevelIds::Of(2));
    player.Shoot(0).Await("GameOver", 60);
    EXPECT_TRUE(moving(0.1)) << "the game-over panel as it comes in";
    EXPECT_FALSE(moving(1)) << "the game-over panel, where only the ghost sways";
}

}  // namespace
