/*
 * Plays at random on failing services and checks rules that must hold in whatever state that leads
 * to. `Monkey` draws one action at a time, `Auditor` compares lives, coins and time frame by frame
 * inside the running app, and `Inspect` watches the stars and notes the screens reached. The dice
 * are seeded with the round, so a new random choice must draw from them too or a failure can't be
 * repeated. The auditor goes down with its app and has to be added again after each start.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <regex>
#include <set>

#include "engine/drawing.h"
#include "game/core/constants.h"
#include "game/core/panel_manager.h"
#include "game/economy/coins_manager.h"
#include "game/economy/energy_manager.h"
#include "game/flow/pause_panel.h"
#include "game/flow/scene_transition_manager.h"
#include "support/player.h"
#include "whole_game/soak.h"

namespace soak {
namespace {

using engine::Vec2;
using game::CoinsManager;
using game::Constants;
using game::EnergyManager;
using game::SceneTransitionManager;
using support::Player;
using support::Save;

constexpr int kLivesCap = 24;
constexpr int kInputsPerRound = 1000;

// Both the list to look for and the list that must be complete at the end: a name added here has
// to be reached in some round.
const std::set<std::string> kScreens{
    "Splash",         "Menu",       "Levels",         "Ghost",       "Tutorial",     "GearsPanel",       "Carousel",
    "SettingsPanel",  "Shop",       "CreditsPanel",   "ConfirmQuit", "GetMoreLives", "LeaderboardPanel", "Legal",
    "NotEnoughCoins", "NoInternet", "PausePanel",     "ConfirmHome", "ConfirmSkip",  "ConfirmPurchase",  "ConfirmHint",
    "GameOver",       "Winner",     "ConfirmRestart", "Ad",          "SignIn",       "Notifications"};

/// Checks at the end of every frame what must hold whatever the player does.
class Auditor : public engine::Component {
public:
    explicit Auditor(const Player& player) : _player(player) {}

private:
    void OnEnable() override {
        _lives = EnergyManager::Instance().CurrentEnergies();
        _coins = CoinsManager::Instance().CurrentCoins();
        _urls = _player.device.openedUrls.size();
        // The next scene to load settles the debt, and it must be a level. `exchange` clears the
        // flag, so scenes after that are free.
        WhileEnabled(engine::App::Current().scenes.sceneLoaded.Subscribe([this] {
            if (std::exchange(_levelIsOwed, false)) {
                EXPECT_TRUE(_player.Sees("Ghost")) << "a life bought " << _player.Scene();
            }
        }));
        // Counts each change as it happens. Comparing totals at the end of the frame would miss a
        // life spent and regained in between, such as 5 to 4 to 5.
        WhileEnabled(EnergyManager::EnergyRegainedEvent().Subscribe([this](int lives) {
            _livesSpent += lives < _lives;
            _gainedLives |= lives > _lives;
            _lives = lives;
        }));
    }

    void OnLateFrame() override {
        const int lives = EnergyManager::Instance().CurrentEnergies();
        EXPECT_TRUE(lives >= 0 && lives <= kLivesCap) << lives;
        // A spent life must be the single one of its frame, with no earlier level still owed and a
        // transition under way. The debt then stands until a scene loads.
        if (_livesSpent > 0) {
            EXPECT_TRUE(_livesSpent == 1 && !_levelIsOwed) << "two lives for one level";
            EXPECT_TRUE(SceneTransitionManager::IsInTransition()) << "a life went for nothing";
            _levelIsOwed = true;
        }

        const int coins = CoinsManager::Instance().CurrentCoins();
        EXPECT_GE(coins, 0);
        // Coins may fall in three cases: along with a life for a skipped level, for a hint that
        // opened a page, or in exchange for lives.
        if (coins < _coins) {
            const bool skipped = _livesSpent > 0;
            const bool gotHint = _player.device.openedUrls.size() > _urls;
            EXPECT_TRUE(skipped || gotHint || _gainedLives) << "coins went for nothing";
        }

        // A panel may open late in a frame whose time has already passed.
        const bool panelIsOpen = game::PausePanel::IsShowing();
        if (_player.App().IsPaused() || (panelIsOpen && _panelWasOpen)) {
            EXPECT_EQ(engine::DeltaTime(), 0) << "time ran while paused";
        }

        _panelWasOpen = panelIsOpen;
        _coins = coins;
        _urls = _player.device.openedUrls.size();
        _livesSpent = 0;
        _gainedLives = false;
    }

    const Player& _player;
    int _lives = 0;
    int _coins = 0;
    std::size_t _urls = 0;
    int _livesSpent = 0;
    bool _gainedLives = false;
    bool _levelIsOwed = false;
    bool _panelWasOpen = false;
};

Save RandomSave(Dice& dice) {
    if (dice.OneIn(5)) return Save::FreshInstall();
    // The values sit at the edges: no lives or a full 24, no coins or plenty, and up to 98 levels
    // done, so that the end of the game is near. One star per level leaves room to improve.
    return Save{}.Lives(dice.Pick({0, 1, 3, 24})).Coins(dice.Pick({0, 120, 900})).Cleared(dice.Pick({0, 3, 30, 98}), 1);
}

/// A player with no plan, on services that can't be trusted.
class Monkey : public Player {
public:
    // The base class runs the set-up before `_dice` is initialised, so the lambda captures the
    // parameter and not the member. `Audit` waits for the body, as it needs the running app.
    Monkey(Dice& dice, std::set<std::string>& seen)
        : Player(RandomSave(dice), [&dice](Player& player) { Equip(player, dice); }), _dice(dice), _seen(seen) {
        Audit();
    }

    void Act() {
        if (App().IsQuitRequested()) return Relaunch();
        // Each branch's share is the gap between its bound and the one before: 52 in 100 for a
        // control, 14 for a shot, 1 for a new start. A roll of 70 is the back key.
        const int roll = _dice.Below(100);
        if (roll < 52) {
            TapAnyControl();
        } else if (roll < 66) {
            Fling();
        } else if (roll < 72) {
            Back();
        } else if (roll < 77) {
            TapAt(AnyPoint());
        } else if (roll < 82) {
            Drag(AnyPoint(), AnyPoint(), 2);
        } else if (roll < 88) {
            Fumble();
        } else if (roll < 99) {
            Meddle();
        } else {
            Relaunch();
        }
        Frames(_dice.Pick({0, 1, 3, 12}));
        Inspect();
    }

    /// Once all is well again, the buttons on the screen must lead back to the main menu.
    void FindTheWayHome() {
        network.Connect();
        App().SetSuspended(false);
        for (support::Latency* latency : Latencies()) latency->held = false;
        // `Fumble` may have left fingers down, which would get in the way of the taps.
        App().input.CancelPointers();
        // Forty steps of 0.7 seconds make 28 seconds of waiting. No dice are drawn, so the way out
        // doesn't depend on luck.
        for (int step = 0; step < 40; ++step) {
            Wait(0.7);
            if (CanTap("Menu/Play") && Scene() == Constants::SceneNames::MAIN_MENU_SCENE_NAME) return;
            StepTowardsHome();
        }
        FAIL() << "no way out of " << Scene();
    }

private:
    static void Equip(Player& player, Dice& dice) {
        std::string& gameData = player.backend.values.at(Constants::RemoteConfigKey::GAME_DATA_KEY);
        // An empty link is filled in, so that a hint has a page to open, which the auditor accepts
        // as a reason for spent coins.
        gameData = std::regex_replace(gameData, std::regex(R"("Url": "")"), R"("Url": "https://example.com/hint")");
        player.seed = static_cast<std::uint64_t>(dice.Below(1000));
        player.framesPerSecond = dice.Pick({12, 30, 60});
        player.games.agreed = dice.OneIn(3);
        player.notifications.enabled = dice.OneIn(3);
        player.device.info.kind = dice.OneIn(2) ? platform::DeviceKind::Android : platform::DeviceKind::Other;
        player.device.info.supportsVibration = dice.OneIn(2);
    }

    // The persistent root keeps the auditor through scene changes, but a new app has a new stage.
    void Audit() { App().stage.PersistentRoot().AddChild("Auditor").Add<Auditor>(*this); }

    Vec2 AnyPoint() { return {_dice.Between(0, engine::kScreenSize.x), _dice.Between(0, engine::kScreenSize.y)}; }

    std::array<support::Latency*, 5> Latencies() {
        return {&backend.latency, &ads.latency, &ads.rewardLatency, &games.latency, &notifications.latency};
    }

    void TapAnyControl() {
        std::vector<engine::Control*> controls = All<engine::Control>();
        while (!controls.empty()) {
            // Draws without repeats: the chosen control moves to the end, and is dropped if
            // something covers it or if it is padlocked and the dice don't insist. The loop ends
            // when one is tapped or none are left.
            std::swap(controls[_dice.Index(controls.size())], controls.back());
            const engine::Object& object = controls.back()->Owner();
            const Vec2 point = object.ToScreen()(object.LocalRect().Center());
            const bool isPadlocked = object.FindChild("Lock") && object.FindChild("Lock")->IsActive();
            if (App().input.HitTest(point) == &object && (!isPadlocked || _dice.OneIn(20))) {
                // Taps go by position, since the first may remove the control.
                for (int taps = _dice.OneIn(6) ? 2 : 1; taps > 0; --taps) TapAt(point);
                return;
            }
            controls.pop_back();
        }
    }

    void Fling() {
        if (!Sees("Ghost") || App().input.IsBlocked() || App().input.HitTest(CenterOf("Ghost"))) return TapAnyControl();
        // The solution waits for its moment in game time, which doesn't come while time stands
        // still.
        if (App().time.Scale() > 0 && !App().IsPaused() && _dice.OneIn(2)) {
            ShootSolution();
        } else {
            Shoot(_dice.Between(0, 360), _dice.Between(0, 5));
        }
        WaitUntil([this] { return Sees("Winner") || Sees("GameOver"); }, _dice.Pick({0, 6, 6}));
    }

    /// Stray fingers, lost touches and the wheel.
    void Fumble() {
        engine::Input& input = App().input;
        const int finger = _dice.Below(3);
        const Vec2 point = Sees("Ghost") && _dice.OneIn(2) ? CenterOf("Ghost") : AnyPoint();
        // Each event comes alone, so a finger may lift without having pressed, or stay down.
        // Finger 0 is the one that `Tap` and `Drag` use too.
        switch (_dice.Below(5)) {
            case 0:
                return input.PointerDown(finger, point);
            case 1:
                return input.PointerMove(finger, point);
            case 2:
                return input.PointerUp(finger, point);
            case 3:
                return input.Wheel(point, _dice.Between(-9, 9));
            default:
                return input.CancelPointers();
        }
    }

    void Meddle() {
        const bool works = !_dice.OneIn(4);
        switch (_dice.Below(8)) {
            case 0:
            case 1:
                network.online = works;
                break;
            case 2:
                App().SetSuspended(true);
                Frames(_dice.Below(20));
                App().SetSuspended(false);
                break;
            case 3:
                // Moves the clock without running frames: 10 hours or a minute back, just over an
                // hour or 50 hours on.
                clock.now += std::chrono::minutes{_dice.Pick({-600, -1, 61, 3000})};
                break;
            case 4:
                *_dice.Pick(Latencies()) = {_dice.Pick({1, 10, 200}), _dice.OneIn(6)};
                break;
            case 5:
                *_dice.Pick({&ads.initializes, &ads.loads, &ads.shows, &ads.grantsReward, &games.works}) = works;
                break;
            case 6:
                backend.dependencies =
                    works ? platform::DependencyStatus::Available : platform::DependencyStatus::Unavailable;
                backend.fetchResult.completed = !_dice.OneIn(4);
                break;
            default:
                Draw(Rig::kWindowWidth / 4);
        }
    }

    void Relaunch() {
        if (App().IsQuitRequested() || _dice.OneIn(2)) {
            Quit();
        } else {
            Kill();
        }
        // `Begin` stops on the splash, so the inspection can note that screen. It also checks that
        // the stars outlived the restart, even after a kill.
        Begin();
        Audit();
        Inspect();
    }

    void Inspect() {
        for (int level = 1; level <= Constants::LevelIds::COUNT; ++level) {
            int& best = _bestStars[level];
            // A skipped level's -2 counts as 0, so going from unplayed to skipped is no loss,
            // while 3 to 1 is.
            EXPECT_GE(std::max(Stars(level), 0), best) << "the stars of level " << level << " fell";
            best = std::max(Stars(level), 0);
        }
        for (const std::string& screen : kScreens) {
            if (!_seen.contains(screen) && Sees(screen)) _seen.insert(screen);
        }
    }

    void StepTowardsHome() {
        if (Sees("Tutorial") && !App().input.HitTest(CenterOf("Ghost"))) TapAt(CenterOf("Ghost"));
        for (const char* button :
             {"NoInternet/Retry", "ConfirmQuit/Quit", "PausePanel/Quit", "Winner/Levels", "GameOver/Levels", "Pause"}) {
            // In the main menu this button would end the game instead of leading home, so the step
            // falls through to the back key.
            const bool quitsTheGame =
                Scene() == Constants::SceneNames::MAIN_MENU_SCENE_NAME && Sees("ConfirmQuit") && !Sees("NoInternet");
            if (CanTap(button) && !quitsTheGame) return static_cast<void>(Tap(button));
        }
        Back();
    }

    Dice& _dice;
    std::set<std::string>& _seen;
    std::map<int, int> _bestStars;
};

TEST(RandomPlay, BreaksNothingAndReachesEveryScreen) {
    const int rounds = Setting("MIRE_RANDOM_INPUTS", 12000) / kInputsPerRound;
    std::set<std::string> seen;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        Dice dice(round);
        Monkey monkey(dice, seen);
        for (int input = 1; input <= kInputsPerRound; ++input) {
            monkey.Act();
            if (input % 250 == 0) monkey.FindTheWayHome();
            ASSERT_FALSE(HasFailure()) << "at input " << input << " in " << monkey.Scene();
        }
    }
    // Judged over all rounds together, so a setting with few inputs can leave screens out.
    EXPECT_THAT(seen, testing::IsSupersetOf(kScreens));
}

}  // namespace
}  // namespace soak
