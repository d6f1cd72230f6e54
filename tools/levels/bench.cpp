/*
 * Plays one shot on a level through simulated touches and notes how it went. Play and Watch open a
 * bare scene on the bench's rig, while PlayInGame goes through the whole game to reach the level.
 * Each then makes an Attempt, which puts a Recorder on the ghost, subscribes to the win, the loss
 * and the bounce count, and fills one Outcome while frames run. The scene has to exist before the
 * Attempt, which looks up the ghost at once. InParallel spreads such work over threads.
 */
#include "levels/bench.h"

#include <fmt/format.h>

#include <atomic>
#include <future>

#include "game/audio/sound_manager.h"
#include "game/audio/vibration_manager.h"
#include "game/level_screen/timer_star_script.h"
#include "game/levels/bounce_count.h"
#include "game/levels/level_config.h"
#include "game/playfield/ghost/ghost_damage_handler.h"
#include "game/playfield/ghost/ghost_destination_handler.h"
#include "scenes/playfield/playfield.h"
#include "support/player.h"

namespace authoring {
namespace {

using engine::Object;

/// Rides on the ghost and takes notes.
class Recorder : public engine::Component {
public:
    explicit Recorder(Outcome& outcome) : _outcome(outcome) {}

private:
    void OnPhysicsStep() override { _outcome.path.push_back(Owner().WorldPosition()); }
    void OnCollisionStart(Object& other) override { _outcome.touched.push_back(other.Name()); }
    void OnTriggerEnter(Object& other) override { _outcome.touched.push_back(other.Name()); }

    Outcome& _outcome;
};

/// One attempt at the level that a rig shows. No frame may run after it is gone, unless the ghost has gone too.
class Attempt {
public:
    /// `levelStart` is the game time at which the level was loaded.
    Attempt(support::Rig& rig, const Level& level, double levelStart) : _rig(rig), _start(levelStart) {
        rig.Require("Ghost").Add<Recorder>(outcome);
        _onWin = game::GhostDestinationHandler::OnDestination().Subscribe([this, &level] {
            won = true;
            outcome.path.push_back(level.file.goal);
        });
        // `_lost` keeps a repeated event from adding a second final place to the path.
        _onLoss = game::GhostDamageHandler::OnGhostDied().Subscribe([this, &ghost = rig.Require("Ghost")] {
            // The steps are noted as they begin, so the place that the last one left is noted as the ghost is taken.
            if (!_lost && !ghost.IsActive()) outcome.path.push_back(ghost.WorldPosition());
            _lost = true;
        });
        // The size of the path is the index that the next noted place will get, which is where the
        // current step leaves the ghost: with places 0 to 4 noted, a contact stores 5. A change
        // that doesn't raise the count of bounces adds no contact.
        _onBounce = game::BounceCountSO::Instance().OnBounceCountChanged.Subscribe([this, &level](int left) {
            // Set in the physics step that began the contact, after that step's place was noted.
            if (level.budget - left > outcome.bounces) outcome.struck.push_back(outcome.path.size());
            outcome.bounces = level.budget - left;
        });
    }

    void Shoot(const Shot& shot) {
        // Pressing, pulling and letting go take a frame each; the half picks the frame nearest to the wait.
        constexpr double kGestureFrames = 3.5;
        // For a wait of 1 s at 60 frames a second this aims at frame 56.5, so it stops at frame
        // 57, and the three frames of the gesture end at frame 60.
        RunUntil(shot.wait - kGestureFrames / _rig.framesPerSecond);
        if (won || _lost) return;
        const engine::Vec2 ghost = _rig.CenterOf("Ghost");
        // The finger moves away from the flight, as on a slingshot: a shot at 90 degrees is pulled
        // straight down.
        const engine::Vec2 pull = engine::Vec2::FromDegrees(shot.degrees) * shot.pull * engine::Camera::kPixelsPerUnit;
        _rig.Drag(ghost, ghost - pull, 1);
    }

    /// Runs until the attempt is over or the level is this many seconds old.
    void RunUntil(double seconds) {
        // In case something holds game time up.
        constexpr double kGraceSeconds = 10;
        _rig.WaitUntil([&] { return won || _lost || Age() >= seconds; }, seconds + kGraceSeconds);
        // Written after each run, so the run that follows the shot replaces what the wait before
        // it had noted.
        outcome.seconds = static_cast<float>(Age());
        outcome.over = won || _lost;
    }

    Outcome outcome;
    bool won = false;

private:
    double Age() const { return _rig.App().time.GameTime() - _start; }

    support::Rig& _rig;
    double _start;
    bool _lost = false;
    engine::Subscription _onWin;
    engine::Subscription _onLoss;
    engine::Subscription _onBounce;
};

void AddTimer(Object& object) {
    auto& timer = object.Add<game::TimerStarScript>();
    timer.timerSlider = object.Add<engine::Slider>(object, nullptr, nullptr);
    timer.handleSlideAreaTransform = object;
}

}  // namespace

void AddMuteManagers(Object& root) {
    Object& object = root.AddChild("Sound");
    auto& sound = object.Add<game::SoundManager>();
    sound.buttonSoundSource = sound.eventSoundSource = sound.ghostSoundSource = sound.obstacleSoundSource =
        object.Add<engine::AudioSource>();
    root.AddChild("Vibration").Add<game::VibrationManager>();
}

void Bench::Open(const Level& level, double framesPerSecond) {
    _rig.Kill();
    _rig.log.entries.clear();
    _rig.framesPerSecond = framesPerSecond;
    // The budget is set while the scene is built, before an Attempt subscribes to the bounce
    // count, so setting it is not taken for a contact.
    _rig.Start({{level.id, [&level](Object& root) {
                     game::BounceCountSO::Instance().SetBounceCount(level.budget);
                     game::LevelConfigManager::Instance().LevelDurationInSeconds = level.allowanceSeconds;
                     AddMuteManagers(root);
                     AddTimer(root.AddChild("Timer"));
                     scenes::BuildPlayfield(root, level.file, scenes::Dressing::Bare);
                 }}});
}

Outcome Bench::Play(const Level& level, const Shot& shot, Patience patience, double framesPerSecond) {
    Open(level, framesPerSecond);
    // The bench opens straight on the level, so the level's age is the game time itself.
    Attempt attempt(_rig, level, 0);
    attempt.Shoot(shot);
    const double allowance = level.allowanceSeconds;
    switch (patience) {
        case Patience::WhileThreeStarsArePossible:
            // With an allowance of 30 s this stops at 10 s and one frame, as a later win can't
            // bring three stars.
            attempt.RunUntil(allowance / kBestStars + 1 / framesPerSecond);
            break;
        case Patience::WholeAllowance:
            attempt.RunUntil(allowance);
            break;
        case Patience::ToTheEnd:
            attempt.RunUntil(shot.wait + kLongestWatch);
            break;
    }
    if (attempt.won) {
        Object& timer = _rig.Require("Timer");
        const float marker = _rig.Require(fmt::format("Timer/Star{}", kBestStars - 1)).anchorMin.x;
        auto& stars = timer.Require<game::TimerStarScript>();
        // The slider's value and the marker are shares of the allowance: 0.8 against a marker at
        // 0.7 with 30 s leaves 3 s.
        attempt.outcome.spareSeconds = (stars.timerSlider->Value() - marker) * static_cast<float>(allowance);
        attempt.outcome.stars = stars.GetCurrentStarsAndStopTimer();
    }
    // The Recorder on the ghost refers to the attempt's outcome, so the app has to end before the
    // attempt does.
    _rig.Kill();
    return std::move(attempt.outcome);
}

Outcome Bench::Watch(const Level& level, float seconds) {
    Open(level, 1 / engine::kPhysicsStep);
    Attempt attempt(_rig, level, 0);
    attempt.RunUntil(seconds);
    _rig.Kill();
    return std::move(attempt.outcome);
}

Outcome PlayInGame(const Level& level, const Shot& shot, double framesPerSecond) {
    support::Player player(support::Save{},
                           [&](support::Player& starting) { starting.levelFiles[level.number] = level.text; });
    double levelStart = 0;
    // Runs for each scene on the way, so the last load, the level's, sets the start that counts.
    // The wanted frame rate applies from there on, not in the menus before it.
    const auto onLoad = player.App().scenes.sceneLoaded.Subscribe([&] {
        levelStart = player.App().time.GameTime();
        if (player.Scene() == level.id) player.framesPerSecond = framesPerSecond;
    });
    player.EnterLevel(level.number);

    Attempt attempt(player, level, levelStart);
    attempt.Shoot(shot);
    attempt.RunUntil(level.allowanceSeconds);
    // The stars are read from the player's record, which may be written some frames after the win.
    if (attempt.won) player.WaitUntil([&] { return player.Stars(level.number) > 0; });
    attempt.outcome.stars = player.Stars(level.number);
    return std::move(attempt.outcome);
}

// `task` runs on several threads at once, so whatever it shares between indices needs protection
// of its own.
void InParallel(std::size_t count, int jobs, const std::function<void(Bench&, std::size_t)>& task) {
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        Bench bench;
        // The atomic increment hands each index to one worker only, and a quick worker simply
        // takes more of them.
        for (std::size_t index = next++; index < count; index = next++) task(bench, index);
    };
    // Zero or negative `jobs` still gives one worker, and 8 jobs for 5 tasks give 5. A count of 0
    // starts none.
    std::vector<std::future<void>> workers(std::min(count, static_cast<std::size_t>(std::max(jobs, 1))));
    for (auto& worker : workers) worker = std::async(std::launch::async, work);
    // `get` waits and passes on an exception from a task. Should it throw, the futures still wait
    // for their threads as they are destroyed, before `next` and `work` go.
    for (auto& worker : workers) worker.get();
}

}  // namespace authoring
