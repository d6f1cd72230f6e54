/*
 * Writes messages to the app's log and checks which lines the on-screen logger keeps. LoggedScene
 * starts an app with one logger on a canvas, the tests write through App().log, and Shown() reads
 * the texts back from Lines(). Switches, anchor and active state are changed on the live component
 * between writes, so the order of the steps decides what is expected. The last test leaves the
 * logger aside and counts what a FunctionTester wrote to the rig's log.
 */
#include "game/debug/screen_logger.h"

#include <gmock/gmock.h>

#include <thread>

#include "game/debug/function_tester.h"
#include "support/rig.h"

namespace game {
namespace {

using engine::LogType;
using testing::ElementsAre;

/// One scene with a logger of default settings.
struct LoggedScene : support::Rig {
    explicit LoggedScene(bool debug = true) {
        // Set before Start, because the logger already exists when Start returns.
        device.info.isDebugBuild = debug;
        Start({{"Test",
                [this](engine::Object& root) { logger = engine::Canvas::AddTo(root, "Log", 0).Add<ScreenLogger>(); }}});
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& line : logger->Lines()) texts.push_back(line.Message);
        return texts;
    }

    engine::Ref<ScreenLogger> logger;
};

TEST(ScreenLogger, SplitsMessagesAndShowsTheTracesOfErrorsOnly) {
    LoggedScene scene;
    scene.App().log.Write(LogType::Log, "one\n\nthree\n", "hidden");
    scene.App().log.Write(LogType::Warning, "careful", "hidden");
    scene.App().log.Write(LogType::Exception, "broken", "here\n\nthere\n");
    scene.App().log.Write(LogType::Error, "no trace");
    EXPECT_THAT(scene.Shown(),
                ElementsAre("one", "", "three", "", "careful", "broken", "  here", "  there", "no trace"));
    EXPECT_EQ(scene.logger->Lines().at(6).Type, LogType::Exception);
}

// LogErrors governs asserts as well as errors. A new scene for each switch keeps the other
// switches at their defaults.
TEST(ScreenLogger, EachSwitchFiltersItsOwnLevels) {
    const auto shownWithout = [](std::atomic<bool> ScreenLogger::*levels) {
        LoggedScene scene;
        (*scene.logger).*levels = false;
        scene.App().log.Write(LogType::Log, "log");
        scene.App().log.Write(LogType::Warning, "warning");
        scene.App().log.Write(LogType::Error, "error");
        scene.App().log.Write(LogType::Assert, "assert");
        return scene.Shown();
    };
    EXPECT_THAT(shownWithout(&ScreenLogger::LogMessages), ElementsAre("warning", "error", "assert"));
    EXPECT_THAT(shownWithout(&ScreenLogger::LogWarnings), ElementsAre("log", "error", "assert"));
    EXPECT_THAT(shownWithout(&ScreenLogger::LogErrors), ElementsAre("log", "warning"));
}

TEST(ScreenLogger, KeepsTheNewestLinesThatFitItsCorner) {
    LoggedScene scene;
    EXPECT_EQ(scene.logger->Area(), (engine::Rect{{20, 20}, {360, 750}}));
    scene.logger->AnchorPosition = ScreenLogger::LogAnchor::TopRight;
    EXPECT_EQ(scene.logger->Area(), (engine::Rect{{360, 750}, {700, 1480}}));

    // With room for 41 lines, the first 59 of the 100 are dropped and "60" becomes the oldest one
    // shown.
    for (int line = 1; line <= 100; ++line) scene.App().log.Write(LogType::Log, std::to_string(line));
    scene.Frames();
    // 720 pixels inside the padding hold 41 lines of 17.5.
    EXPECT_EQ(scene.Shown().front(), "60");
    EXPECT_EQ(scene.Shown().back(), "100");
}

// Switching the object off and on discards "before", and "while off" finds no listener, so a debug
// build shows "after" alone. In a release even that is not taken and the area is not visible.
TEST(ScreenLogger, StartsEmptyEachTimeAndTakesNothingInARelease) {
    for (const bool debug : {true, false}) {
        LoggedScene scene(debug);
        scene.App().log.Write(LogType::Error, "before");
        scene.logger->Owner().SetActive(false);
        scene.App().log.Write(LogType::Error, "while off");
        scene.logger->Owner().SetActive(true);
        scene.App().log.Write(LogType::Error, "after");
        EXPECT_EQ(scene.Shown(), debug ? std::vector<std::string>{"after"} : std::vector<std::string>{});
        EXPECT_EQ(scene.Frames().Sees("Log/Area"), debug);
    }
}

TEST(ScreenLogger, ASecondOneRemovesItself) {
    LoggedScene scene;
    scene.App().stage.SceneRoot().Instantiate("Second", [](engine::Object& object) { object.Add<ScreenLogger>(); });
    EXPECT_FALSE(scene.Frames().Sees("Second"));
    EXPECT_EQ(scene.Shown().front(), "Destroying ScreenLogger, already exists...");
}

TEST(ScreenLogger, TakesWholeMessagesFromManyThreadsWhileItIsSwitchedOnAndOff) {
    constexpr int kWriters = 4;
    LoggedScene scene;
    engine::Log& log = scene.App().log;
    // Declared after the scene, so a failed check that leaves the test early still stops and joins
    // the threads before the log goes away.
    std::vector<std::jthread> writers;
    writers.reserve(kWriters);
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&log, name = std::to_string(writer)](const std::stop_token& stop) {
            // Name serves as both message and trace, so one write from thread 2 must appear as the
            // pair "2", "  2".
            for (; !stop.stop_requested(); std::this_thread::yield()) log.Write(LogType::Error, name, name);
        });
    }
    const auto expectWholeMessages = [&scene] {
        const std::vector<std::string> lines = scene.Shown();
        // Pairs are checked from the newest backwards. The line limit can cut the oldest message
        // in half, and with an odd number of lines the first one is left out.
        for (std::size_t end = lines.size(); end >= 2; end -= 2) ASSERT_EQ(lines[end - 1], "  " + lines[end - 2]);
    };
    for (int round = 0; round < 20; ++round) {
        // Coming back on empties the list, so the loop below waits until a writer has got through
        // again.
        scene.logger->Owner().SetActive(false).SetActive(true);
        while (scene.logger->Lines().empty()) std::this_thread::yield();
        scene.Frames().Draw();
        expectWholeMessages();
    }

    // Destroying a jthread requests its stop and joins it, so no late write can follow the restart
    // and "last" must stand alone.
    writers.clear();
    scene.logger->Owner().SetActive(false).SetActive(true);
    std::jthread([&log] { log.Write(LogType::Log, "last"); }).join();
    EXPECT_THAT(scene.Shown(), ElementsAre("last"));
}

// The countdown goes 2.5, 1.5, 0.5 and then stops at 0. Of 30 steps, three therefore begin with
// unlimited energy, and steps 3 to 30, which makes 28, end without it.
TEST(FunctionTester, ACountdownOfTwoAndAHalfEndsAtTheThirdStep) {
    support::Rig rig;
    rig.device.info.isDebugBuild = true;
    rig.Start({{"Test", [](engine::Object& root) {
                    auto& tester = root.Add<FunctionTester>();
                    tester.hasUnlimitedEnergy = true;
                    tester.unlimitedEnergyCountdownTimer = 2.5f;
                }}});
    EXPECT_EQ(rig.log.Count("Testing with diffInMinutes: 1\n"), 30);
    EXPECT_EQ(rig.log.Count("Before - hasUnlimitedEnergy: True"), 3);
    EXPECT_EQ(rig.log.Count("After - hasUnlimitedEnergy: False, unlimitedEnergyCountdownTimer: 0\n"), 28);
    EXPECT_EQ(rig.log.Count("Current Energies Invoked : False"), 1);
}

}  // namespace
}  // namespace game
