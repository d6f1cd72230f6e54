/*
 * Fills the splash scene and sets up the managers that live on after it. BuildSplash gives sound,
 * music, vibration, game logic and scene transitions a lasting object apiece, and the Add
 * functions put the components there and fill in their clips, icons and panels. The background and
 * the loading screen hang directly under the root instead, as parts of the splash itself.
 * SplashScreen is added last, since it takes the loading bar and starts out with the managers
 * already in place.
 */
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_manager.h"
#include "game/core/constants.h"
#include "game/core/ui_helpers.h"
#include "game/flow/game_logic_manager.h"
#include "game/flow/no_internet_connection_panel.h"
#include "game/flow/scene_transition_manager.h"
#include "game/flow/splash_screen.h"
#include "scenes/background.h"
#include "scenes/kit.h"
#include "scenes/screens.h"

namespace scenes {
namespace {

using engine::Object;
using engine::Vec2;
using game::Constants;
namespace anchor = engine::anchor;

/// An object that outlives the splash. Each manager needs its own, since a duplicate destroys the object it is on.
Object& Lasting(Object& root, std::string name) {
    Object& object = root.AddChild(std::move(name));
    object.Add<game::PersistAcrossScenes>();
    return object;
}

// Clip names are numbered from 1, so "button" with 3 gives button_1, button_2 and button_3. A
// count of 0 gives an empty set. A new recording needs the next number and a higher count.
game::SoundManager::ClipSet Variants(const std::string& clip, int count) {
    game::SoundManager::ClipSet clips;
    for (int number = 1; number <= count; ++number) clips.push_back(clip + "_" + std::to_string(number));
    return clips;
}

// The order matters: the icon for "on" comes first and the one for "off" second. For "sound" these
// are icons/sound_on and icons/sound_off.
std::array<engine::Sprite, 2> StateIcons(const std::string& setting) {
    return {engine::Sprite::Asset("icons/" + setting + "_on"), engine::Sprite::Asset("icons/" + setting + "_off")};
}

// Four audio sources share this object, one apiece for buttons, events, the ghost and obstacles,
// so each group can be played through a source of its own. Sounds with several recordings get a
// set of variants, the others a single name.
void AddSound(Object& object) {
    auto& sound = object.Add<game::SoundManager>();
    sound.soundStateSprites = StateIcons("sound");

    sound.buttonSoundSource = object.Add<engine::AudioSource>();
    sound.buttonSFX = Variants("button", 3);
    sound.startButtonSFX = "start";
    sound.exitButtonSFX = "exit";
    sound.lockButtonSFX = "lock";

    sound.eventSoundSource = object.Add<engine::AudioSource>();
    sound.drawSFX = "shortage";

    sound.ghostSoundSource = object.Add<engine::AudioSource>();
    sound.dragGhostSFX = Variants("drag", 3);
    sound.releaseGhostSFX = Variants("release", 3);
    sound.winGhostSFX = Variants("win", 2);
    sound.bounceGhostSFX = Variants("bounce", 3);
    sound.gameOverGhostSFX = "game_over";

    sound.obstacleSoundSource = object.Add<engine::AudioSource>();
    sound.staticObstacleSFX = Variants("stone", 3);
    sound.borderObstacleSFX = Variants("border", 2);
    sound.bricksObstacleSFX = Variants("brick", 2);
    sound.jellyObstacleSFX = "jelly";
    sound.pusherObstacleSFX = "pusher";
}

void AddMusic(Object& object) {
    auto& source = object.Add<engine::AudioSource>();
    auto& music = object.Add<game::MusicManager>();
    music.bgMusicSource = source;
    music.bgMusic = "music";
    music.musicStateSprites = StateIcons("music");
}

// The level selection comes first, which makes a level's position in the list equal to its number:
// level 1 is at index 1, and the list holds COUNT + 1 names.
game::LevelsContainerSO SceneList() {
    std::vector<std::string> names{Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME};
    for (int number = 1; number <= Constants::LevelIds::COUNT; ++number)
        names.push_back(Constants::LevelIds::Of(number));
    return game::LevelsContainerSO(std::move(names));
}

/// Moss that falls from above and reeds that rise from below.
engine::Animator& AddCurtain(Object& parent) {
    using Triggers = Constants::SceneTransitionAnimationTriggers;
    // Static, so that the lambdas below can read it without capturing it, even after this function
    // has returned.
    static constexpr Vec2 kHalf{engine::Canvas::kSize.x, 1350};
    constexpr float kSeconds = 0.28f;

    Object& canvas = engine::Canvas::AddTo(parent, "CurtainCanvas", kit::order::kCurtain);
    Object& curtain = canvas.AddChild("Curtain").Stretch();
    // At rest each half lies just outside its edge of the screen: its centre is 1350 / 2 = 675
    // beyond the edge it is anchored to.
    Object& top = kit::Picture(curtain, "ui/curtain_top", anchor::kTop, {0, kHalf.y / 2}, kHalf).Owner();
    Object& bottom = kit::Picture(curtain, "ui/curtain_bottom", anchor::kBottom, {0, -kHalf.y / 2}, kHalf).Owner();
    // Takes how far the curtain is closed, from 0 to 1, and shifts both halves inwards by that
    // share of their height. At 0 the curtain is switched off altogether. The captured objects
    // hang under the canvas that carries the animator.
    const auto draw = [&curtain, &top, &bottom](float closed) {
        curtain.SetActive(closed > 0);
        top.look.offset.y = -closed * kHalf.y;
        bottom.look.offset.y = closed * kHalf.y;
    };
    // A curtain that is still opening doesn't jump open before it closes again.
    const auto close = [draw, &bottom](float t) {
        // The bottom half's offset divided by its height gives back the last value drawn. If
        // opening is cut short at 0.4, the offset is 540 and 540 / 1350 = 0.4, so the curtain
        // waits there until the eased value has passed 0.4.
        draw(std::max(engine::Eased(engine::Ease::InOutQuad, t), bottom.look.offset.y / kHalf.y));
    };
    const auto open = [draw](float t) { draw(1 - engine::Eased(engine::Ease::InOutQuad, t)); };
    return canvas.Add<engine::Animator>(
        std::vector<engine::Animator::State>{
            {.name = "Open", .pose = [draw](float) { draw(0); }},
            {.name = "Closing", .seconds = kSeconds, .pose = close, .trigger = Triggers::LEVEL_END_TRIGGER},
            {.name = "Opening", .seconds = kSeconds, .pose = open, .trigger = Triggers::LEVEL_START_TRIGGER},
        },
        engine::Animator::Clock::Unscaled);
}

// Returns the dialog's root, which the transition manager keeps so that it can bring the panel up.
Object& AddNoInternetPanel(Object& parent) {
    constexpr float kIconSize = 220;
    Object& canvas = engine::Canvas::AddTo(parent, "NoInternetCanvas", kit::order::kNoInternet);
    const kit::DialogPanel dialog = kit::Dialog(canvas, "NoInternet", "No connection");
    auto& panel = dialog.root.Add<game::NoInternetConnectionPanel>();
    kit::Icon(dialog.Row("Picture", kIconSize), "offline", anchor::kCenter, {}, kIconSize, kit::kCoral);
    kit::Paragraph(dialog, "The marsh is out of reach. Check your connection and try again.");
    const auto retry = engine::Bind(panel, &game::NoInternetConnectionPanel::NoInternetConnectionPanelRetryButton);
    kit::ButtonRow(dialog, {{"Retry", kit::Primary, retry, "retry"}});
    return dialog.root;
}

// The curtain and the panel are built under the manager's own lasting object, so that they don't
// go away with the splash that created them.
void AddTransitions(Object& object) {
    auto& transitions = object.Add<game::SceneTransitionManager>();
    transitions.transitionAnimator = AddCurtain(object);
    transitions.noInternetConnectionPanel = AddNoInternetPanel(object);
}

/// Returns the loading bar.
engine::Slider& AddLoadingScreen(Object& root) {
    constexpr float kBarHeight = 300;
    constexpr float kStarSize = 110;
    constexpr float kStarSpeed = 180;

    Object& screen = kit::SafeCanvas(root, "Splash", kit::order::kScreen);
    kit::Picture(screen, "ui/logo", anchor::kCenter, {0, 420}, {900, 480});
    engine::Slider& bar = kit::Bar(screen, "LoadingBar", {640, 52}, kit::kAmber);
    // Passes the bar's own size back in, so that the move leaves its 640 by 52 as it is.
    bar.Owner().Place(anchor::kBottom, {0, kBarHeight}, bar.Owner().sizeDelta);
    // The star's centre is 32 + 55 = 87 above the bar's top edge, which leaves one gap between
    // them.
    kit::Icon(bar.Owner(), "star", anchor::kTop, {0, kit::kGap + kStarSize / 2}, kStarSize)
        .Owner()
        .Add<game::RotateObject>(kStarSpeed);
    return bar;
}

}  // namespace

void BuildSplash(Object& root) {
    AddSound(Lasting(root, "Sound"));
    AddMusic(Lasting(root, "Music"));
    Lasting(root, "Vibration").Add<game::VibrationManager>().vibrationStateSprites = StateIcons("vibration");
    Lasting(root, "GameLogic").Add<game::GameLogicManager>(SceneList());
    AddTransitions(Lasting(root, "Transitions"));

    AddBackground(root);
    engine::Slider& bar = AddLoadingScreen(root);
    Lasting(root, "StartUp").Add<game::SplashScreen>(bar);
}

}  // namespace scenes
