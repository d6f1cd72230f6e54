/*
 * Checks what the logger returns and writes, how build type and length limits change that, and how
 * analytics events and exception reports reach the back end and the log. The fixture's rig starts
 * as a non-debug build with an empty scene and records entries in memory, so a test that expects
 * ordinary messages must first switch the debug flag on. The last part plays a whole debug session
 * and checks that its log lines name the class and method they came from.
 */
#include "game/core/logger.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>

#include "game/core/analytics.h"
#include "support/player.h"

namespace game {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

class Logging : public testing::Test {
protected:
    // Drops the entry types and keeps the order of writing.
    std::vector<std::string> Written() const {
        std::vector<std::string> messages;
        for (const auto& entry : rig.log.entries) messages.push_back(entry.message);
        return messages;
    }

    support::Rig rig{[](engine::Object&) {}};
};

// Collects the kinds of function whose names are hard to read back: members of a template, a
// lambda and a coroutine. The expected site is the bare class and method, without template
// arguments, parameter types or the lambda.
template <class T>
struct Speaker {
    // The return and parameter types bring further qualified names, commas and angle brackets into
    // the signature, none of which may be taken for the class.
    static std::vector<std::string> Plain(const std::pair<int, int>& /*unused*/) { return {ULogger::Log("x")}; }
    static std::string InLambda() {
        return [] { return ULogger::Log("x"); }();
    }
    // A routine cannot return the text, so it writes through the pointer, and the caller's string
    // must outlive it.
    static engine::Routine InRoutine(std::string* said) {
        *said = ULogger::Log("x");
        co_return;
    }
};

/// A helper outside any class, that works for one.
std::string Helper() {
    // The template argument supplies the class, since a free function has none, while the method
    // part still comes from the function: Speaker.Helper.
    return [] { return ULogger::LogWarning<Speaker<std::pair<int, int>>>("x"); }();
}

TEST_F(Logging, NamesTheClassMethodAndLine) {
    std::string said;
    // The text is checked right after this call, so the routine's body has to run before
    // StartRoutine returns.
    rig.App().StartRoutine(Speaker<int>::InRoutine(&said));
    EXPECT_THAT(said, MatchesRegex("x\n\\(Speaker\\.InRoutine:[1-9][0-9]*\\)"));
    EXPECT_THAT(Speaker<int>::Plain({}), ElementsAre(StartsWith("x\n(Speaker.Plain:")));
    EXPECT_THAT(Speaker<int>::InLambda(), StartsWith("x\n(Speaker.InLambda:"));
    EXPECT_THAT(Helper(), StartsWith("x\n(Speaker.Helper:"));
    EXPECT_EQ(ULogger::Log("tag", "x", ULogger::Site{}), "tag: x\n(Unknown Class.Unknown Method:0)");
}

TEST_F(Logging, AReleaseBuildWritesOnlyCriticalErrors) {
    ULogger::Log("info");
    ULogger::LogWarning("warning");
    ULogger::LogErrorWithLineLimit("long", "tag", 2);
    // Here LogError returns the bare message, whereas Log adds its site even in a release build,
    // as the test before this one relies on.
    EXPECT_EQ(ULogger::LogError("error"), "error");
    ULogger::LogCriticalError("critical");
    EXPECT_THAT(Written(), ElementsAre(StartsWith("critical\n(")));

    // The flag is changed on a running app and takes effect at the next call. The three entries
    // below are the earlier critical error, this error and the warning.
    rig.device.info.isDebugBuild = true;
    EXPECT_THAT(ULogger::LogError("error"), StartsWith("error\n("));
    ULogger::LogWarning("warning");
    EXPECT_EQ(rig.log.entries.size(), 3);
    EXPECT_EQ(rig.log.entries.back().type, platform::LogType::Warning);
}

TEST_F(Logging, LongMessagesAreCutBetweenCharacters) {
    rig.device.info.isDebugBuild = true;
    // The limit counts characters, not bytes: "abcdé" is five characters but six bytes in UTF-8,
    // and a cut after five bytes would split the last one.
    ULogger::LogWithLineLimit("abcdéfg", "t", 5);
    // A limit of zero acts as one, giving a line for each character; taken literally it would make
    // no progress through the text.
    ULogger::LogWarningWithLineLimit("xy", "t", 0);
    EXPECT_THAT(Written(), ElementsAre("t: abcdé", "t: fg", "t: x", "t: y"));
}

TEST_F(Logging, EventsAreSentAndEchoed) {
    rig.device.info.isDebugBuild = true;
    CustomFirebaseAnalytics::SetEvent("plain");
    // The button variant puts "b_" before the name. Underscored turns "Level Select" into
    // level_select, while Squeezed below drops the space and gives levelselect.
    CustomFirebaseAnalytics::SetButtonEvent("retry", "scene_name", Underscored("Level Select"));
    CustomFirebaseAnalytics::SetEvent("two", "a", Squeezed("Level Select"), "b", "2");
    EXPECT_THAT(rig.backend.events, ElementsAre("plain", "b_retry scene_name=level_select", "two a=levelselect b=2"));
    EXPECT_THAT(Written(), ElementsAre(StartsWith("event: plain\n"),
                                       StartsWith("event: b_retry params: scene_name : level_select\n"),
                                       StartsWith("event: two, params: a : levelselect params: b : 2\n")));
}

TEST_F(Logging, ReportsAreOnlyLoggedUntilTheBackEndIsUp) {
    // The build is not a debug one, so this message also has to pass the filter that holds back
    // ordinary errors.
    CustomFirebaseAnalytics::RecordCrashlyticsException("early");
    EXPECT_THAT(rig.backend.reports, IsEmpty());
    EXPECT_THAT(Written(), ElementsAre(StartsWith("Firebase not yet initialized, Can't record this exception: early")));

    // Set by hand because this rig does not bring the back end up. From here on, a failing event
    // turns into one report and one log entry and does not throw at the caller.
    engine::PerApp<BackendState>().isInitialized = true;
    rig.backend.eventsFail = true;
    CustomFirebaseAnalytics::SetEvent("lost");
    EXPECT_THAT(rig.backend.reports, ElementsAre("analytics is down"));
    EXPECT_EQ(rig.log.Count("analytics is down"), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// What a session of a debug build writes: start-up, a level won, and the lives ad of the shop watched.
std::vector<std::string> SessionLog() {
    // The callback sets the debug flag before the start, so that start-up messages are written
    // too.
    support::Player player{support::Save{}.Lives(5),
                           [](support::Player& each) { each.device.info.isDebugBuild = true; }};
    player.EnterLevel(1).ShootSolution();
    player.Await("Winner").Wait(1);
    player.Kill();
    player.Launch().Tap("Wallet/Lives").Frames(3);
    player.Tap("Shop/Lives For Ad");
    player.Await("Ad").Tap("Ad/Finish").Wait(0.3);

    std::vector<std::string> lines;
    for (const auto& entry : player.log.entries) lines.push_back(entry.message);
    return lines;
}

std::vector<std::string> Containing(const std::vector<std::string>& lines, std::string_view text) {
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [text](const std::string& line) { return line.find(text) != std::string::npos; });
    return found;
}

TEST(LoggingInASession, EveryLineNamesItsClass) {
    const std::vector<std::string> lines = SessionLog();
    // This is the text logged when no class could be found for a call.
    EXPECT_THAT(Containing(lines, "Unknown Class"), IsEmpty());
    struct Site {
        const char* line;
        const char* names;
    };
    for (const auto& [line, names] : {
             Site{"event: game_opened", "(CustomFirebaseAnalytics.Send:"},
             Site{"Fetched Remote Config Data is: ", "(RemoteConfigManager.Load:"},
             Site{"Saved remote config data is: ", "(RemoteConfigManager.Store:"},
             Site{"UpdateAllGameData Called in forstar()", "(GameProgressManager.Assign:"},
             Site{"Level number of level Completion : ", "(GameProgressManager.CountOf:"},
             Site{"test: {\"States\":", "(InventoryManager."},
             Site{"Ad Showing for ENERGIES_ADUNIT", "(ShopAds.Show:"},
             Site{"Reward Success  ---- > Ad Shown printed for ENERGIES_ADUNIT", "(ShopAds.Reward:"},
         }) {
        // Each also holds for an empty list, so the check for emptiness is what catches a message
        // that was not logged.
        EXPECT_THAT(Containing(lines, line), AllOf(Not(IsEmpty()), Each(HasSubstr(names)))) << line;
    }
}

}  // namespace
}  // namespace game
