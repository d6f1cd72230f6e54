/*
 * Covers the level grid and the legal panel that stands before level one on a fresh installation.
 * Chooser brings a player to the settled grid with sounds and events emptied, so a test hears and
 * counts just its own actions. The tests then tap tiles or Play and check the scene reached, the
 * lives left, the sounds and the stored acceptance. A recurring rule is that a life is spent when
 * a level really starts, not when a panel, a lock or a lost connection stops it. One test builds
 * the app itself to check the real preferences file.
 */
#include "game/menus/level_selection.h"

#include <gmock/gmock.h>

#include "desktop/offscreen.h"
#include "desktop/preferences_file.h"
#include "desktop/temp_folder.h"
#include "desktop/test_disk.h"
#include "game/economy/energy_manager.h"
#include "game/menus/legal_gate.h"
#include "support/player.h"

namespace {

using support::Player;
using support::Save;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// A player who has reached level selection and waited for the grid to settle.
class Chooser : public Player {
public:
    // The save must hold at least one life, because the main menu does not let a player without
    // lives through to this scene. The wait covers the grid's glide, so that tile positions are
    // final.
    explicit Chooser(const Save& save, const Setup& setup = {}) : Player(save, setup) {
        Tap("Play");
        AwaitScene("LevelSelection").Wait(0.3);
        audio.TakeEffects();
        backend.events.clear();
    }

    std::vector<int> OpenLevels() const {
        std::vector<int> open;
        for (int level = 1; level <= 100; ++level) {
            const std::string tile = Tile(level);
            // A tile shows either its padlock or its number; both or neither fails here, before
            // the number alone is taken to mean open.
            EXPECT_NE(Sees(tile + "/Padlock"), Sees(tile + "/Number")) << tile;
            if (Sees(tile + "/Number")) open.push_back(level);
        }
        return open;
    }

    int StarsShown(int level) const {
        // Counts the star images that are switched on, not the stored value, which may be negative
        // for a skipped level.
        const auto& stars = Require(Tile(level)).Require<game::LevelButtonUIManager>().starsImages;
        return static_cast<int>(std::ranges::count_if(stars, [](const auto& star) { return star->IsActive(); }));
    }

    /// Taps the legal panel's sentence where it holds this link.
    void TapLink(int index) {
        auto& text = Require("Legal/Links").Require<engine::Text>();
        const engine::Rect area = text.Owner().ToScreen()(text.Owner().LocalRect());
        // The text offers no position for a link, so the sentence is probed on a grid of 40 by 40
        // points. Cell 85, for example, is row 2, column 5: 5/40 of the width and 2/40 of the
        // height from the corner.
        constexpr int kSteps = 40;
        for (int cell = 0; cell < kSteps * kSteps; ++cell) {
            const auto [row, column] = std::div(cell, kSteps);
            const engine::Vec2 point =
                area.min + area.Size() * engine::Vec2{static_cast<float>(column), static_cast<float>(row)} / kSteps;
            if (const auto link = text.LinkAt(point); link && link->index == index) {
                // The first point that hits the link is enough; going on would tap it again.
                TapAt(point);
                return;
            }
        }
        FAIL() << "The sentence has no link " << index;
    }

    int Accepted() const { return preferences.GetInt("LegalInformationAccepted", 0); }
    static std::string Tile(int level) { return "Levels/" + std::to_string(level); }
};

TEST(LevelSelection, OpensLevelsByTheStoredStarsAndPlaysTheFirstNotDone) {
    struct Case {
        Save save;
        std::vector<int> open;
        int furthest;
        const char* scene;
    };
    // A gap matters in the third case: levels 1, 2 and 4 have stars, so 4 is open, but 5 stays
    // locked and Play goes to 3, the first not done. In the fourth, -2 on level 3 counts as done
    // without stars, which opens 4 and makes it the next one.
    const Case cases[] = {
        {Save{}, {1}, 1, "l_aa"},
        {Save{}.Cleared(4), {1, 2, 3, 4, 5}, 5, "l_ae"},
        {Save{}.Cleared(2).Stars(4, 1), {1, 2, 3, 4}, 3, "l_ac"},
        {Save{}.Cleared(2).Stars(3, -2), {1, 2, 3, 4}, 4, "l_ad"},
    };
    for (Case each : cases) {
        SCOPED_TRACE(each.scene);
        Chooser player{each.save.Lives(5)};
        EXPECT_EQ(player.OpenLevels(), each.open);
        // The highlight hangs under the tile of the level that Play would start, so its parent's
        // name is that level's number.
        EXPECT_EQ(player.Require("Levels/Highlight").Parent()->Name(), std::to_string(each.furthest));
        player.Tap("Play");
        // Play reports no click event here, whereas a tap on a tile does.
        EXPECT_THAT(player.backend.events, IsEmpty());
        player.AwaitScene(each.scene);
        EXPECT_EQ(player.Lives(), 4);
    }
}

TEST(LevelSelection, ShowsTheBestStarsAndNoneForASkip) {
    Chooser player{Save{}.Stars(1, 3).Stars(2, 1).Stars(3, -2)};
    EXPECT_EQ(player.StarsShown(1), 3);
    EXPECT_EQ(player.StarsShown(2), 1);
    EXPECT_EQ(player.StarsShown(3), 0);
    // The skipped level keeps its frame. Level 5 has none, as level 4 is the first not done and 5
    // is still locked.
    EXPECT_TRUE(player.Sees("Levels/3/Frame"));
    EXPECT_FALSE(player.Sees("Levels/5/Frame"));
}

TEST(LevelSelection, DebugBuildOpensEveryLevelButPlayStaysStrict) {
    // The flag is set in the setup step, before the game starts. It opens the tiles only: with
    // level 1 cleared, Play still picks level 2.
    Chooser player{Save{}.Cleared(1), [](Player& p) { p.device.info.isDebugBuild = true; }};
    EXPECT_EQ(player.OpenLevels().size(), 100);
    player.Tap("Play");
    player.AwaitScene("l_ab");
}

TEST(LevelSelection, GlidesTheFurthestRowToWhereTheFirstOneStands) {
    // The position is copied out because this player is gone at the end of the statement; the next
    // one starts afresh.
    const float firstRow = Chooser{Save{}}.CenterOf("Levels/1").y;
    EXPECT_NEAR(Chooser{Save{}.Cleared(41)}.CenterOf("Levels/42").y, firstRow, 0.01);

    // With all 100 levels done there is no next one, so the grid comes to rest with the last tile
    // on the screen and Play starts level 100 again.
    Chooser finished{Save{}.Cleared(100)};
    EXPECT_LT(finished.CenterOf("Levels/100").y, engine::kScreenSize.y / 3);
    EXPECT_TRUE(finished.CanTap("Levels/100"));
    finished.Tap("Play");
    finished.AwaitScene("l_dv");
}

TEST(LevelSelection, TapStartsAnOpenLevelAndOnlyRattlesALockedOne) {
    Chooser player{Save{}.Cleared(2).Lives(5)};
    // Levels 1 and 2 are cleared, so 3 is open and 4 is the first locked one. The tap is still
    // reported, but it costs nothing.
    player.Tap("Levels/4");
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("lock"));
    EXPECT_THAT(player.backend.events,
                ElementsAre("b_level_clicked_selection_panel_levelselectionscene level_id=l_ad level_number=4"));
    EXPECT_EQ(player.Lives(), 5);

    const engine::Vec2 tile = player.CenterOf("Levels/2");
    // The second tap lands while the level is already starting. It must not start it twice, or a
    // second life and a second sound would follow.
    player.TapAt(tile).TapAt(tile);
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("start"));
    player.AwaitScene("l_ab");
    EXPECT_EQ(player.Lives(), 4);
}

TEST(LevelSelection, OfflineCostsNoLife) {
    // A tile and the Play button are two ways into a level, and both have to refuse before a life
    // is taken. Each gets a fresh player.
    for (const char* button : {"Levels/1", "Play"}) {
        Chooser player{Save{}.Lives(5)};
        player.network.Disconnect();
        player.Tap(button).Wait(1);
        EXPECT_TRUE(player.Sees("NoInternet")) << button;
        EXPECT_EQ(player.Scene(), "LevelSelection");
        EXPECT_EQ(player.Lives(), 5);
    }
}

TEST(LevelSelection, WithNoLifeThePopupLeadsToTheShop) {
    Chooser player{Save{}.Lives(1)};
    // The last life is spent only after arrival, since the main menu would have stopped a player
    // with none.
    game::EnergyManager::Instance().UseEnergy();
    player.Tap("Levels/1").Wait(1);
    EXPECT_EQ(player.Scene(), "LevelSelection");
    player.Tap("GetMoreLives/Shop");
    EXPECT_TRUE(player.CanTap("Shop/Lives For Ad"));
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("shortage", "button"));
}

TEST(LevelSelection, BackKeyLeavesEvenFromUnderAPanel) {
    Chooser player{Save{}.Lives(1)};
    game::EnergyManager::Instance().UseEnergy();
    // The back key is not used up by closing the popup; it leaves the scene with the popup still
    // open.
    player.Tap("Levels/1").Back().Frames(2);
    EXPECT_EQ(player.Scene(), "_MainMenu");
    player.Back();
    EXPECT_TRUE(player.Sees("ConfirmQuit"));
}

TEST(LevelSelection, OfflineOnlyTheBackButtonLeaves) {
    Chooser player{Save{}};
    player.network.Disconnect();
    // The key only shows a toast when offline, while the button on the screen leaves all the same.
    player.Back().Frames(2);
    EXPECT_EQ(player.Scene(), "LevelSelection");
    EXPECT_EQ(player.Toast(), "No internet connectivity available");
    player.Tap("Back").Frames(2);
    EXPECT_EQ(player.Scene(), "_MainMenu");
}

TEST(LegalGate, StandsBeforeLevelOneUntilItIsAccepted) {
    Chooser player{Save::FreshInstall().Lives(5)};
    player.Tap("Play").Tap("Legal/Close");
    EXPECT_EQ(player.Accepted(), 0);
    // The age box is the only one left to tick, as terms and privacy start out ticked.
    player.Tap("Levels/1").Tap("Legal/Age");
    EXPECT_EQ(player.Lives(), 5);

    player.Tap("Legal/Accept");
    EXPECT_FALSE(player.Sees("Legal"));
    EXPECT_THAT(player.backend.events, Contains("b_accept_privacypolicy_panel scene_name=levelselection"));
    player.AwaitScene("l_aa");
    EXPECT_EQ(player.Lives(), 4);

    // Lives go from 5 to 4 to 3. The second start shows that the acceptance was stored, as the
    // panel would otherwise stand in the way again.
    player.Kill();
    player.Launch().EnterLevel(1);
    EXPECT_EQ(player.Lives(), 3);
}

TEST(LegalGate, NamesTheFirstMissingTick) {
    Chooser player{Save::FreshInstall()};
    player.Tap("Levels/1").Tap("Legal/Accept");
    EXPECT_EQ(player.Toast(), "Please confirm that you are at least 18 years old");
    // A label works like its box, so this tap takes the privacy tick away. Age is still missing
    // too, but privacy is named first.
    player.Tap("Legal/PrivacyLabel").Tap("Legal/Accept");
    EXPECT_EQ(player.Toast(), "Please accept the privacy policy");
    // Now terms and privacy are missing and age is ticked. Terms come first, so the order of
    // checking is terms, privacy, age.
    player.Tap("Legal/TermsLabel").Tap("Legal/AgeLabel").Tap("Legal/Accept");
    EXPECT_EQ(player.Toast(), "Please accept the terms and condition");
    EXPECT_THAT(player.audio.TakeEffects(), ElementsAre("lock", "lock", "lock"));
    EXPECT_EQ(player.Accepted(), 0);

    player.Tap("Legal/Terms").Tap("Legal/Privacy").Tap("Legal/Accept");
    EXPECT_EQ(player.Accepted(), 1);
}

TEST(LegalGate, OfflineTheAcceptanceIsKeptThroughAKillAndCostsNoLife) {
    Chooser player{Save::FreshInstall().Lives(5)};
    player.Tap("Levels/1").Tap("Legal/Age");
    // The connection is lost while the panel is open, so accepting can store the answer but cannot
    // start the level.
    player.network.Disconnect();
    player.Tap("Legal/Accept");
    EXPECT_EQ(player.Lives(), 5);

    player.Kill();
    // Reconnects before the launch, because a game that starts offline opens behind the connection
    // gate.
    player.network.Connect();
    player.Launch().Tap("Play");
    player.AwaitScene("LevelSelection").Wait(0.3).Tap("Levels/1");
    EXPECT_FALSE(player.Sees("Legal"));
    player.AwaitScene("l_aa");
    EXPECT_EQ(player.Lives(), 4);
}

TEST(LegalGate, WithNoLifeGivesWayToThePopupAndIsKeptThroughAKill) {
    Chooser player{Save::FreshInstall().Lives(1)};
    game::EnergyManager::Instance().UseEnergy();
    // Accepting closes the panel before the popup shows, so the two never lie over each other
    // here.
    player.Tap("Levels/1").Tap("Legal/Age").Tap("Legal/Accept");
    EXPECT_FALSE(player.Sees("Legal"));
    EXPECT_TRUE(player.Sees("GetMoreLives"));

    player.Kill();
    player.clock.now += std::chrono::minutes{61};  // a life came back meanwhile
    player.Launch().Tap("Play");
    player.AwaitScene("LevelSelection").Wait(0.3).Tap("Levels/1");
    EXPECT_FALSE(player.Sees("Legal"));
    player.AwaitScene("l_aa");
}

TEST(LegalGate, TheAcceptanceIsInTheFileAtOnce) {
    // Objects are destroyed in reverse order of declaration: the app goes first, then the screen,
    // the file and the writer, and the folder last, when nothing uses it any more.
    const desktop::TempFolder folder;
    support::FakeServices fakes;
    // A second reader of the same path sees only what is on disk. The default 0 would come back if
    // the value had not been written.
    desktop::DiskWriter writer;
    desktop::PreferencesFile file(folder / "preferences.json", writer, fakes.log);
    desktop::Offscreen screen(support::AssetsFolder());
    engine::App app({file, fakes.clock, fakes.log, fakes.device, fakes.network, fakes.backend, fakes.ads, fakes.games,
                     fakes.notifications, fakes.audio, screen.Surface()},
                    {{"Test", [](engine::Object&) {}}}, 1);
    app.Frame(0.1);
    game::StoreAndLoadLegalInformation::Instance().SetPrivacyPolicyAccepted(true);
    // The frame ends as in the run loop, and the data folder's writer catches up with what was flushed; an unflushed
    // change would stay in memory.
    EXPECT_EQ(file.WaitUntilSaved(desktop::Soon()), desktop::SaveWait::Saved);

    // Read as after a kill: the app is still running and has flushed nothing else.
    EXPECT_EQ(
        desktop::PreferencesFile(folder / "preferences.json", writer, fakes.log).GetInt("LegalInformationAccepted", 0),
        1);
}

TEST(LegalGate, LinksOpenTheirAddressesButNotTwiceInARow) {
    const std::string terms = "https://example.com/mire-lantern/terms";
    const std::string privacy = "https://example.com/mire-lantern/privacy";
    Chooser player{Save::FreshInstall()};
    player.Tap("Levels/1");
    EXPECT_EQ(player.TextOf("Legal/Links"), "By continuing, you are indicating that you accept our <link=" + terms +
                                                "><color=#FFC44D><u>Terms of Service</u></color></link> and <link=" +
                                                privacy + "><color=#FFC44D><u>Privacy Policy</u></color></link>.");
    // Three taps on the terms open them twice: the repeat right after the first is dropped, the
    // next one works again. The other link opens at once.
    for (const int link : {0, 0, 0, 1}) player.TapLink(link);
    EXPECT_THAT(player.device.openedUrls, ElementsAre(terms, terms, privacy));
}

}  // namespace
