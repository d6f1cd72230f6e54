#pragma once

#include <optional>

#include "engine/app.h"
#include "game/levels/level_map_manager.h"

namespace game {

/// The start-up host: hands the scene list to the level catalogue, sets up the lives and winds their clock once every
/// real second, and tells the player in a toast what the saves fail to keep: at once, or when the game is next in view
/// if they still fail then. Its object must survive scene loads. A later host sets the catalogue and the lives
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
    /// What of the player's data the player has been told is failing to save, as `engine::PlayerData`.
    unsigned _told = 0;
    /// When the warning that now shows began to be in view.
    std::optional<double> _warnedAt;
};

}  // namespace game
