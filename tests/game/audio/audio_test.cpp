/*
 * Checks sound effects, music and vibration, with their stored settings, in a game started through
 * its real splash scene. The managers are made there and reached through their instances, so a
 * test has to create its `Game` before it calls them. The fake audio keeps the voices it was asked
 * to play, which tells a resumed track from a restarted one. Saved settings are read from what was
 * flushed, not from the managers.
 */
#include <gmock/gmock.h>

#include <limits>
#include <set>

#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_manager.h"
#include "scenes/screens.h"
#include "support/rig.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Button = ButtonSoundEffect;
using Ghost = GhostEventSoundEffect;
using Obstacle = ObstacleEventSoundEffect;

/// The managers as the splash wires them, with an empty scene after it.
struct Game : support::Rig {
    // Stored values and device traits go in before `Start`, because the managers meet them during
    // the splash. Waiting for the empty scene shows that the managers outlive the splash.
    explicit Game(support::FakePreferences::Values stored = {}, bool vibrates = false) {
        preferences.values = std::move(stored);
        device.info.supportsVibration = vibrates;
        device.info.isDebugBuild = true;
        Start({{"Splash", scenes::BuildSplash}, {"Empty", [](engine::Object&) {}}});
        WaitUntil([this] { return Scene() == "Empty"; });
    }

    // Needs at least one voice. The music started by the splash provides it, unless music is
    // stored as off.
    const support::FakeAudio::Playing& Last() const { return audio.voices.back(); }
    // Reads flushed values, so a setting that was changed but not written doesn't count. A missing
    // key or another type throws and fails the test.
    float Saved(const std::string& key) const { return std::get<float>(preferences.flushed.at(key)); }
    int SavedSwitch(const std::string& key) const { return std::get<int>(preferences.flushed.at(key)); }
};

SoundManager& Sound() {
    return *SoundManager::Instance();
}

MusicManager& Music() {
    return *MusicManager::Instance();
}

// Asks for 15 effects: 4 buttons, the draw, 5 ghost events, the jelly, 3 obstacles and the pusher.
// A new effect has to be added here, or the comparison with the sound files misses it.
void PlayEveryEffect() {
    for (const auto effect :
         {Button::ButtonSFX, Button::StartButtonSFX, Button::ExitButtonSFX, Button::LockButtonSFX}) {
        Sound().PlayButtonSoundEffect(effect);
    }
    Sound().PlayEventSoundEffect(EventSoundEffect::DrawSFX);
    for (const auto effect : {Ghost::GhostDragSFX, Ghost::GhostReleaseSFX, Ghost::GhostWinSFX, Ghost::GhostGameOverSFX,
                              Ghost::GhostBounceSFX}) {
        Sound().PlayGhostEventSoundEffect(effect);
    }
    Sound().PlayJellyObstacleSoundEffect();
    for (const auto effect : {Obstacle::StaticObstacleSFX, Obstacle::BorderObstacleSFX, Obstacle::BricksObstacleSFX}) {
        Sound().PlayObstacleEventSoundEffectOneShot(effect);
    }
    Sound().PlayObstacleEventSoundEffectNormal(Obstacle::PusherObstacleSFX, false);
}

TEST(Sound, EachEffectPlaysItsOwnClipAndNoneWhileOff) {
    Game game;
    PlayEveryEffect();
    EXPECT_THAT(game.audio.TakeEffects(),
                ElementsAre("button", "start", "exit", "lock", "shortage", "drag", "release", "win", "game_over",
                            "bounce", "jelly", "stone", "border", "brick", "pusher"));

    Sound().ToggleSound();
    // Switching off must also cut an effect that is already sounding, not just refuse new ones.
    // Music has its own switch and plays on.
    EXPECT_FALSE(game.audio.Sounding("pusher"));
    PlayEveryEffect();
    EXPECT_THAT(game.audio.TakeEffects(), IsEmpty());
    EXPECT_TRUE(game.audio.Sounding("music"));
}

TEST(Sound, TheClipsThatPlayAreExactlyThoseThatTheBuildMakes) {
    Game game;
    // Some effects pick one of several variants, so one round isn't enough. With an even choice
    // among three, a given variant is missed 40 times with a chance of (2/3)^40, below one in ten
    // million.
    for (int round = 0; round < 40; ++round) PlayEveryEffect();
    std::set<std::string> played;
    // Includes the music that the splash started, so its file is matched too.
    for (const auto& voice : game.audio.voices) played.insert(voice.clip);
    std::set<std::string> made;
    for (const auto& file : std::filesystem::directory_iterator(support::AssetsFolder() / "sounds")) {
        if (file.path().extension() == ".wav") made.insert(file.path().stem());
    }
    // Equality works both ways: a clip without a file fails, and so does a file that no effect
    // plays.
    EXPECT_EQ(played, made);
}

TEST(Sound, AReleaseMatchesItsDragAndTheNextDragChoosesAnew) {
    Game game;
    // Plays the effect and returns the last character of its clip name, which tells the variants
    // apart.
    const auto variant = [&game](Ghost effect) {
        Sound().PlayGhostEventSoundEffect(effect);
        return game.Last().clip.back();
    };
    std::set<char> variants;
    for (int shot = 0; shot < 30; ++shot) {
        const char drag = variant(Ghost::GhostDragSFX);
        // A bounce between two drags must not disturb the remembered variant.
        variant(Ghost::GhostBounceSFX);
        EXPECT_EQ(variant(Ghost::GhostDragSFX), drag) << "a cancelled drag keeps its variant";
        // The release ends the shot, and the next drag may choose again. Over 30 shots each of the
        // three variants should turn up.
        EXPECT_EQ(variant(Ghost::GhostReleaseSFX), drag);
        variants.insert(drag);
    }
    EXPECT_EQ(variants.size(), 3);
}

TEST(Sound, MissingClipsAreSilent) {
    Game game;
    // Empty lists leave nothing to choose from; the calls must return without playing and without
    // reading past the end.
    Sound().buttonSFX.clear();
    Sound().dragGhostSFX.clear();
    Sound().releaseGhostSFX.clear();
    Sound().PlayButtonSoundEffect(Button::ButtonSFX);
    Sound().PlayGhostEventSoundEffect(Ghost::GhostDragSFX);
    Sound().PlayGhostEventSoundEffect(Ghost::GhostReleaseSFX);
    EXPECT_THAT(game.audio.TakeEffects(), IsEmpty());
}

TEST(Sound, TheSlowZoneLoopStartsOnceAndEachStopSilencesOnlyItsSource) {
    Game game;
    // The effect is asked for once a frame while in the zone. 60 calls may start just one voice,
    // or the loops would pile up.
    for (int step = 0; step < 60; ++step) {
        Sound().PlayJellyObstacleSoundEffect();
        game.Frames();
    }
    EXPECT_THAT(game.audio.TakeEffects(), ElementsAre("jelly"));

    // Ghost, obstacle and button effects sound from separate sources, so stopping one kind must
    // leave the other two alone.
    Sound().PlayGhostEventSoundEffect(Ghost::GhostGameOverSFX);
    Sound().PlayButtonSoundEffect(Button::ExitButtonSFX);
    Sound().StopGhostEventSoundEffect();
    EXPECT_FALSE(game.audio.Sounding("game_over"));
    EXPECT_TRUE(game.audio.Sounding("jelly"));
    Sound().StopObstacleEventSoundEffect();
    EXPECT_FALSE(game.audio.Sounding("jelly"));
    EXPECT_TRUE(game.audio.Sounding("exit"));
}

TEST(Settings, AnyStoredVolumeGivesAUsableOne) {
    using Limits = std::numeric_limits<float>;
    // Values are limited to 0 to 1: -4 gives 0, while 7 and infinity give 1. NaN has no nearest
    // bound and falls back to the default of 0.5.
    for (const auto& [stored, used] : std::vector<std::pair<float, float>>{
             {0.3f, 0.3f}, {-4, 0}, {7, 1}, {Limits::infinity(), 1}, {Limits::quiet_NaN(), 0.5f}}) {
        Game game({{"SoundVolume", stored}, {"MusicVolume", stored}});
        Sound().PlayButtonSoundEffect(Button::ExitButtonSFX);
        EXPECT_EQ(game.Last().volume, used) << stored;
        EXPECT_EQ(game.audio.Sounding("music")->volume, used) << stored;
        // Toggling writes the settings, which shows that the corrected volume is saved in place of
        // the bad one.
        Sound().ToggleSound();
        EXPECT_EQ(game.Saved("SoundVolume"), used) << stored;
    }
}

TEST(Settings, OnlyAStoredOneIsOn) {
    // Only 1 means on. Treating any nonzero number as true would take 2 and -1 for on.
    Game game({{"IsSoundOn", 2}, {"IsMusicOn", 0}, {"IsVibrationOn", -1}});
    EXPECT_FALSE(Sound().IsSoundOn);
    EXPECT_FALSE(game.audio.Sounding("music"));
    EXPECT_FALSE(VibrationManager::Instance()->IsVibrationOn);
    EXPECT_EQ(Sound().GetSoundCurrentStateSprite().Picture().asset, "icons/sound_off");
    EXPECT_EQ(Music().GetMusicCurrentStateSprite().Picture().asset, "icons/music_off");
}

TEST(Settings, SwitchingOnLiftsOnlyAVeryLowVolume) {
    // 0.2 is still lifted to 0.5 and 0.3 is kept, so the limit lies at 0.2 or between the two.
    // Without the lift, switching on could seem to do nothing.
    for (const auto& [stored, lifted] : {std::pair{0.15f, 0.5f}, {0.2f, 0.5f}, {0.3f, 0.3f}}) {
        Game game({{"IsSoundOn", 0}, {"SoundVolume", stored}, {"IsMusicOn", 0}, {"MusicVolume", stored}});
        Sound().ToggleSound();
        Music().ToggleMusic();
        EXPECT_EQ(game.Saved("SoundVolume"), lifted);
        EXPECT_EQ(game.Saved("MusicVolume"), lifted);
        ASSERT_TRUE(game.audio.Sounding("music"));
        EXPECT_EQ(game.audio.Sounding("music")->volume, lifted);
    }
}

TEST(Settings, ShowingAnInaudibleEffectVolumeLiftsItWithoutSaving) {
    Game game({{"SoundVolume", 0.05f}, {"MusicVolume", 0.05f}});
    // Reading the effect volume changes it: 0.05 becomes 0.5 and is used for the next effect. The
    // music volume is returned as it is.
    EXPECT_EQ(Sound().GetSoundVolume(), 0.5f);
    EXPECT_EQ(Music().GetMusicVolume(), 0.05f);
    Sound().PlayButtonSoundEffect(Button::ExitButtonSFX);
    EXPECT_EQ(game.Last().volume, 0.5f);
    // The lift stays in memory, so the stored value is still the old one.
    EXPECT_EQ(game.Saved("SoundVolume"), 0.05f);
}

TEST(Settings, ASliderAtZeroSwitchesOffAndKeepsTheLastVolume) {
    Game game;
    // Zero acts as a switch. The 0 itself isn't saved as the volume, or switching on again would
    // have nothing to go back to.
    Sound().AdjustSoundVolume(0);
    Music().AdjustMusicVolume(0);
    EXPECT_FALSE(game.audio.Sounding("music"));
    EXPECT_EQ(game.SavedSwitch("IsSoundOn"), 0);
    EXPECT_EQ(game.SavedSwitch("IsMusicOn"), 0);
    EXPECT_EQ(game.Saved("SoundVolume"), 0.5f);
    EXPECT_EQ(game.Saved("MusicVolume"), 0.5f);

    // Moving the slider up from zero also switches on again.
    Sound().AdjustSoundVolume(0.8f);
    Music().AdjustMusicVolume(0.6f);
    Sound().PlayButtonSoundEffect(Button::ExitButtonSFX);
    // The two voices are the music from the start and the exit effect. A third would mean that the
    // track began anew.
    ASSERT_EQ(game.audio.voices.size(), 2) << "the track resumes and doesn't start over";
    EXPECT_EQ(game.Last().volume, 0.8f);
    EXPECT_TRUE(game.audio.Sounding("music"));
    EXPECT_EQ(game.Saved("MusicVolume"), 0.6f);
    EXPECT_EQ(game.SavedSwitch("IsSoundOn"), 1);
}

TEST(Settings, AFullDiskIsReportedAndTheSwitchStillWorks) {
    Game game;
    // Drops what the start reported, so the list below holds just the failed save.
    game.backend.reports.clear();
    game.preferences.diskFull = true;
    Music().ToggleMusic();
    EXPECT_FALSE(game.audio.Sounding("music"));
    EXPECT_THAT(game.backend.reports, ElementsAre("No space left on device"));
}

TEST(Music, AChangeOfDeviceRestartsTheTrackAndKeepsItsSwitch) {
    Game game;
    // The change ends the playing voice 0. The track has to start again as voice 1, and as a loop.
    game.App().audioConfigurationChanged.Raise(true);
    EXPECT_EQ(game.audio.Sounding("music"), &game.audio.voices.at(1));
    EXPECT_TRUE(game.Last().loop);

    Music().ToggleMusic();
    // A change while music is off must not make it sound. Switched on again, the track is voice 2
    // and not one lost with the old device.
    game.App().audioConfigurationChanged.Raise(false);
    EXPECT_FALSE(game.audio.Sounding("music"));
    Music().ToggleMusic();
    EXPECT_EQ(game.audio.Sounding("music"), &game.audio.voices.at(2));
}

TEST(Vibration, PulsesWhileOnAndSwitchingOffEndsThePulse) {
    Game game({}, true);
    VibrationManager& vibration = *VibrationManager::Instance();
    vibration.PlayVibration();
    // Asked for on while already on: nothing is cancelled, and the next toggle still switches off.
    vibration.ToggleVibration(true);
    EXPECT_EQ(game.device.cancelledVibrations, 0);

    vibration.ToggleVibration();
    vibration.PlayVibration();
    // The single pulse is from the first call; the one after switching off adds none.
    EXPECT_THAT(game.device.pulses, ElementsAre(std::chrono::milliseconds{100}));
    EXPECT_EQ(game.device.cancelledVibrations, 1);
    EXPECT_EQ(game.SavedSwitch("IsVibrationOn"), 0);
}

TEST(Vibration, ADeviceWithoutItOnlyWarns) {
    Game game;
    VibrationManager& vibration = *VibrationManager::Instance();
    vibration.PlayVibration();
    vibration.ToggleVibration();
    vibration.PlayVibration();
    EXPECT_THAT(game.device.pulses, IsEmpty());
    // Switching off cancels a pulse where vibration is supported. Here neither a pulse nor a
    // cancel may reach the device.
    EXPECT_EQ(game.device.cancelledVibrations, 0);
    EXPECT_EQ(game.log.Count("Vibration is not supported on this device Test bench."), 2);
}

}  // namespace
}  // namespace game
