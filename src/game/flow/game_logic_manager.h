#pragma once

#include "engine/app.h"
#include "game/levels/level_map_manager.h"

namespace game {

/// The start-up host: hands the scene list to the level catalogue, sets up the lives and winds their clock once every
/// real second, and tells the player in a toast when the saves begin to fail: at once, or when the game is next in view
/// if they are still failing then. Its object must survive scene loads. A later host sets the catalogue and the lives
/// up afresh and leaves the clock and the toast to the first.
class GameLogicManager : public engine::UniqueComponent<GameLogicManager> {
public:
    explicit GameLogicManager(LevelsContainerSO levels) : _levels(std::move(levels)) {}

    /// A release build replaces these two with the remote values.
    int maxEnergies = 24;
    float regenerationTimePerEnergyInMinute = 1;
    float unlimitedEnergyDurationInMinutes = 2;

private:
    void OnCreate() override;
    void OnFirstFrame() override { _timerRoutine = StartRoutine(UpdateTimerRoutine()); }
    void OnFrame() override { TellOfFailedSaves(); }
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    void Initialize();
    void InitializeEnergyData();
    void ReadRemoteEnergyData();
    static engine::Routine UpdateTimerRoutine();
    void TellOfFailedSaves();

    LevelsContainerSO _levels;
    engine::RoutineHandle _timerRoutine;
    engine::Subscription _saveFailedSubscription;
    /// The saves began to fail and the player hasn't been told yet.
    bool _saveFailureUntold = false;
};

}  // namespace game
