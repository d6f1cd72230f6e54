/*
 * Tests the settings panel from the player's side: volumes, vibration, links, sharing, the
 * feedback mail and the credits. InSettings starts a game on a chosen kind of device, opens the
 * panel and empties the sounds and reports, so the tests check only what follows. Its helpers move
 * a slider by dragging and read a row's icon from the picture it shows. Outcomes are read from the
 * fake device, audio, backend and preferences. Tests that need reports from the opening itself, or
 * a changed configuration, start a plain Player instead.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/text.h"
#include "engine/widgets.h"
#include "game/core/constants.h"
#include "game/menus/settings/credits_panel.h"
#include "support/player.h"

namespace {

using platform::DeviceKind;
using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

/// A player in front of the settings, with nothing heard or reported yet.
struct InSettings : Player {
    // The device is described before the game starts. Any kind but Other can vibrate, so the
    // default hides the vibration row.
    explicit InSettings(DeviceKind kind = DeviceKind::Other, const Save& save = {})
        : Player(save, [kind](Player& player) {
              player.device.info.kind = kind;
              player.device.info.supportsVibration = kind != DeviceKind::Other;
          }) {
        Tap("Settings").Frames();
        audio.TakeEffects();
        // Opening the panel on a device without a vibrator reports that, and tests that expect an
        // exact list of reports would trip over it.
        backend.reports.clear();
    }

    float Position(const char* slider) const { return Require(slider).Require<engine::Slider>().Value(); }

    /// Drags a slider's knob to a value.
    void Slide(const std::string& slider, float value) {
        // The value is turned into a point on the track as it lies on the screen: 0.8 is four
        // fifths of the way from its left edge. The drag starts at the knob, wherever it stands
        // now.
        const engine::Object& track = Require(slider + "/Track");
        const engine::Rect rect = track.ToScreen()(track.LocalRect());
        Drag(CenterOf(slider + "/Knob"), {engine::Lerp(rect.min.x, rect.max.x, value), rect.Center().y});
    }

    std::string IconOf(const std::string& row) const {
        // The button holds several images, and the last one is the icon.
        return Require(row + "/Toggle").GetAllInChildren<engine::Image>().back()->GetSprite().Picture().asset;
    }
};

TEST(Settings, VolumesAreHeardInALevelAndSurviveAKill) {
    InSettings player;
    player.Slide("Music/Volume", 0.8f);
    player.Slide("Sound/Volume", 0.3f);
    // Dragging a slider makes no click.
    EXPECT_THAT(player.audio.TakeEffects(), IsEmpty());

    player.Kill();
    // Forgets the voices of the first run, so that the volumes below can only come from the stored
    // settings.
    player.audio.voices.clear();
    player.Launch().Tap("Settings");
    EXPECT_NEAR(player.Position("Music/Volume"), 0.8, 0.001);
    EXPECT_NEAR(player.Position("Sound/Volume"), 0.3, 0.001);

    player.Back();
    player.EnterLevel(1).Shoot(90).Frames();
    // Stops here if no music plays, because the next line reads from the result.
    ASSERT_TRUE(player.audio.Sounding("music"));
    EXPECT_NEAR(player.audio.Sounding("music")->volume, 0.8, 0.001);
    // The newest voice belongs to the shot just fired and carries the sound volume, not the
    // music's.
    EXPECT_THAT(player.audio.voices.back().clip, StartsWith("release"));
    EXPECT_NEAR(player.audio.voices.back().volume, 0.3, 0.001);
}

TEST(Settings, SwitchedOffTheGameStaysQuietAndStillAfterARestart) {
    // Needs a device that can vibrate, or there would be no vibration button to press.
    InSettings player{DeviceKind::Android};
    player.Tap("Sound/Toggle").Tap("Music/Toggle").Tap("Vibration/Toggle");
    player.Restart().Tap("Settings");
    EXPECT_EQ(player.IconOf("Music"), "icons/music_off");
    EXPECT_EQ(player.IconOf("Sound"), "icons/sound_off");
    EXPECT_EQ(player.IconOf("Vibration"), "icons/vibration_off");
    EXPECT_EQ(player.Position("Vibration/Switch"), 0);

    player.Back();
    // Shooting and waiting gives sounds and pulses every chance to come; none may.
    player.EnterLevel(1).Shoot(0).Wait(2);
    EXPECT_THAT(player.audio.TakeEffects(), IsEmpty());
    EXPECT_FALSE(player.audio.Sounding("music"));
    EXPECT_THAT(player.device.pulses, IsEmpty());
}

TEST(Settings, ASliderAtZeroSwitchesOffAndTheButtonBringsTheKnobBack) {
    InSettings player;
    for (const auto& [row, icon] : {std::pair<std::string, std::string>{"Music", "music"}, {"Sound", "sound"}}) {
        // The target lies at or beyond the left end of the track, so the knob stops at zero and
        // the icon turns to off.
        player.Slide(row + "/Volume", -0.05f);
        EXPECT_EQ(player.IconOf(row), "icons/" + icon + "_off");
        player.Tap(row + "/Toggle");
        EXPECT_EQ(player.IconOf(row), "icons/" + icon + "_on");
        // The button does not restore an earlier volume but sets the knob to one half.
        EXPECT_EQ(player.Position((row + "/Volume").c_str()), 0.5f);
        // One sound for the button; the drag before it was silent.
        EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("button"));
    }
}

TEST(Settings, TheVibrationButtonAndSwitchMoveTogetherAndPulseOnce) {
    InSettings player{DeviceKind::Android};
    // Merely showing the switch as on must not count as switching it on.
    EXPECT_THAT(player.device.pulses, IsEmpty());
    player.Tap("Vibration/Switch");
    EXPECT_EQ(player.IconOf("Vibration"), "icons/vibration_off");
    EXPECT_EQ(player.Position("Vibration/Switch"), 0);
    // The default -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(player.preferences.GetInt("IsVibrationOn", -1), 0);

    player.Tap("Vibration/Toggle");
    EXPECT_EQ(player.Position("Vibration/Switch"), 1);
    // Button and switch show one setting. Moving the one must not set off the other, or there
    // would be a second pulse.
    EXPECT_EQ(player.device.pulses.size(), 1U);
    // Off and on again: only switching on pulses, so one more makes 2. The four taps so far give
    // four sounds.
    player.Tap("Vibration/Switch").Tap("Vibration/Switch");
    EXPECT_EQ(player.device.pulses.size(), 2U);
    EXPECT_EQ(player.audio.TakeEffects().size(), 4U);
}

TEST(Settings, WithoutAVibratorItsRowIsHiddenAndReportedOnce) {
    // A plain Player, since InSettings would clear the report this test looks for.
    Player player;
    player.Tap("Settings").Back().Tap("Settings");
    EXPECT_FALSE(player.Sees("SettingsPanel/Vibration"));
    EXPECT_THAT(player.backend.reports,
                Contains(HasSubstr("Vibration is not supported on this device Test bench.")).Times(1));
}

TEST(Settings, LinksOpenTheConfiguredAddresses) {
    InSettings player;
    // Four taps but three addresses: the language button sounds like the others and opens nothing.
    player.Tap("English").Tap("Follow us").Tap("Privacy").Tap("Terms");
    EXPECT_THAT(player.device.openedUrls,
                ElementsAre("https://example.com/mire-lantern/community", "https://example.com/mire-lantern/privacy",
                            "https://example.com/mire-lantern/terms"));
    EXPECT_EQ(player.audio.TakeEffects().size(), 4U);
}

TEST(Settings, AndroidRatesAndShares) {
    InSettings player{DeviceKind::Android};
    EXPECT_EQ(player.TextOf("Version"), "Version: 1.0.0 (20)");
    player.Tap("Rate us").Tap("Share");
    EXPECT_THAT(player.device.openedUrls, ElementsAre("https://example.com/mire-lantern/store"));
    EXPECT_THAT(
        player.device.shared,
        ElementsAre(testing::Pair(
            "Share via", "Check out this Amazing Game!\nDownload it from: https://example.com/mire-lantern/store")));

    // The first share went through without a report, so the list holds just this failure.
    player.device.sharingFails = true;
    player.Tap("Share");
    EXPECT_THAT(player.backend.reports, ElementsAre(HasSubstr("Error sharing app: ")));
}

TEST(Settings, IPhoneRatesButDoesNotShare) {
    InSettings player{DeviceKind::IPhone};
    EXPECT_EQ(player.TextOf("Version"), "Version: 1.0.0 (1)");
    // On this device Share does nothing at all: neither a sharing sheet nor a report.
    player.Tap("Rate us").Tap("Share");
    EXPECT_THAT(player.device.openedUrls, ElementsAre("https://example.com/mire-lantern/iphone"));
    EXPECT_THAT(player.device.shared, IsEmpty());
    EXPECT_THAT(player.backend.reports, IsEmpty());
}

TEST(Settings, OtherPlatformsReportThatTheyCanDoNeither) {
    InSettings player;
    EXPECT_EQ(player.TextOf("Version"), "Version: 1.0.0 (1)");
    player.Tap("Rate us").Tap("Share");
    EXPECT_THAT(player.device.openedUrls, IsEmpty());
    // The list is exact because the fixture has already dropped the report about the missing
    // vibrator.
    EXPECT_THAT(player.backend.reports,
                ElementsAre(HasSubstr("This device is not supported to open this URL, Device name: Test bench"),
                            HasSubstr("Sharing is not supported on this platform.")));
}

TEST(Feedback, TheMailOnAndroidIsExact) {
    // A stored identifier keeps the expected text fixed; otherwise a new one would be made.
    InSettings player{DeviceKind::Android, Save{}.Set("UniqueDeviceId", "id-1")};
    // These values change after the start and still reach the mail, so they are read when the
    // button is pressed.
    player.device.info.platformName = "Android";
    // Mixes characters that need escaping with some that do not: ë becomes its two UTF-8 bytes
    // %C3%AB and % becomes %25, while ~ and _ stay as they are.
    player.device.info.name = "Zoë's a&b=c+d/~_%";
    // The mail names the language without its region, zh-Hant, and gives TW on a line of its own.
    player.device.info.culture = "zh-Hant-TW";
    player.device.info.region = "TW";
    player.Tap("Feedback");

    const std::string rule(44, '-');
    // Line breaks travel as %0D%0A and spaces as %20, never as a plus sign. The spaces after the
    // game language belong to the text too.
    EXPECT_THAT(
        player.device.openedUrls,
        ElementsAre(
            "mailto:support@example.com?subject=Support%20Request%20-%20id-1&body=Hello%20Mire%20Lantern%2C%0D%0A"
            "%28Please%20write%20your%20request%20or%20feedback%20below%20and%20hit%20the%20send%20button.%29"
            "%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A%0D%0A" +
            rule +
            "%0D%0APlease%20keep%20the%20below%20information%2C%20as%20it%20would%20help%20us%20to%20understand"
            "%20your%20message%20better%0D%0AGame%20version%3A%201.0.0%20%2820%29%0D%0APlatform%3A%20Android%0D%0A"
            "Device%20name%3A%20Zo%C3%AB%27s%20a%26b%3Dc%2Bd%2F~_%25%0D%0ADevice%20language%3A%20zh-Hant%0D%0A"
            "OS%20version%3A%20Test%20OS%201%20-%20Linux%0D%0ADevice%20model%3A%20Model%20T%0D%0A"
            "Device%20locale%3A%20TW%0D%0AGame%20language%3A%20en%20%20%20%20%20%20%20%0D%0A" +
            rule));
}

TEST(Feedback, EveryPlatformHasTheMailProgramComposeIt) {
    struct Case {
        DeviceKind kind;
        const char* version;
    };
    for (const auto& [kind, version] : {
             // The mail's build number differs from the label in the panel: on Other the label
             // says 1, but the mail says that the build code is unsupported.
             Case{DeviceKind::IPhone, "1.0.0%20%281%29"},
             Case{DeviceKind::Other, "1.0.0%20%28Unsupported%20Build%20Version%20Code%29"},
         }) {
        InSettings player{kind};
        // A culture without a region has nothing to cut off and is sent whole.
        player.device.info.culture = "eo";
        player.Tap("Feedback");
        EXPECT_THAT(player.device.openedUrls,
                    ElementsAre(testing::AllOf(
                        StartsWith("mailto:support@example.com?subject=Support%20Request%20-%20"),
                        HasSubstr("&body=Hello"), HasSubstr(version), HasSubstr("Device%20language%3A%20eo%0D%0A"))));
    }
}

TEST(Feedback, TheConfiguredAddressAddsNothingToTheMail) {
    // The plus and the @ stay readable, while ?, =, &, / and # are escaped, so the address cannot
    // end early and bring further fields into the mail. An empty address still opens a mail, with
    // no recipient.
    const std::pair<std::string, std::string> addressAndStart[] = {
        {"help+mire@example.com", "mailto:help+mire@example.com?subject=Support"},
        {"", "mailto:?subject=Support"},
        {"x@example.com?bcc=y@example.com&attach=/etc/passwd#",
         "mailto:x@example.com%3Fbcc%3Dy@example.com%26attach%3D%2Fetc%2Fpasswd%23?subject=Support"},
    };
    for (const auto& [address, start] : addressAndStart) {
        Player player{Save{}, [&address](Player& each) {
                          // A reference, so that writing to it changes what the backend will hand
                          // out when the game starts.
                          std::string& text = each.backend.values[game::Constants::RemoteConfigKey::GAME_DATA_KEY];
                          // The ordered variant keeps the keys as they stand; the plain one would
                          // sort them, and levels are numbered in document order.
                          auto document = nlohmann::ordered_json::parse(text);
                          document["version01"]["settingsUrl"]["FeedbackSupportMail"] = address;
                          text = document.dump();
                      }};
        player.Tap("Settings").Tap("Feedback");
        EXPECT_THAT(player.device.openedUrls, ElementsAre(StartsWith(start)));
    }
}

TEST(Feedback, TheInstallationKeepsOneIdentifier) {
    InSettings player;
    // The kill comes straight after the first mail, so the identifier must have been stored by
    // then.
    player.Tap("Feedback").Kill();
    const std::string id = player.preferences.GetString("UniqueDeviceId", "");
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}"));
    player.Launch().Tap("Settings").Tap("Feedback");
    // The fake device keeps its list across the launch. Both mails are in it and must carry the
    // same identifier.
    EXPECT_THAT(player.device.openedUrls, ElementsAre(HasSubstr(id + "&body="), HasSubstr(id + "&body=")));
}

TEST(Credits, FiveLinesLeadSomewhereAndTheLastDoesNot) {
    InSettings player;
    // Lets the panel finish popping in, since the taps below aim at positions on the screen.
    player.Tap("Credits").Wait(0.4);
    // Moves the tap off the middle of a credit and onto its first line of text.
    constexpr engine::Vec2 kToFirstLine{0, 16};
    for (int line = 1; line <= 6; ++line) {
        player.TapAt(player.CenterOf("Credit" + std::to_string(line)) + kToFirstLine);
    }
    // Six taps and five addresses, in the order of the lines; the sixth opens nothing.
    EXPECT_THAT(player.device.openedUrls, ElementsAre(HasSubstr("sounds"), HasSubstr("music"), HasSubstr("libsdl"),
                                                      HasSubstr("box2d"), HasSubstr("Quicksand")));
    player.Tap("CreditsPanel/Close");
    EXPECT_FALSE(player.Sees("CreditsPanel"));
    EXPECT_TRUE(player.Sees("SettingsPanel"));
}

TEST(Credits, AMissingLineIsReportedAndTheOthersLoseTheirLinks) {
    support::Rig rig{[](engine::Object& root) {
        // The right side of an assignment runs first, so the text exists before the panel is
        // added. Only the first entry is filled in; the others are left as they are.
        root.Add<game::OpenSourceLicensePanel>(engine::Color{}).credits[0] =
            root.AddChild("Line").Add<engine::Text>("", engine::TextStyle{});
    }};
    EXPECT_THAT(rig.TextOf("Line"), StartsWith("Sound effects"));
    // The panel falls back to plain texts and says so once, not for each line, and the line that
    // is there still gets its words.
    EXPECT_EQ(rig.log.Count("Setting just texts without hyperlink."), 1);
}

}  // namespace
