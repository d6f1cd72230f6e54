#pragma once

#include <string>

#include "engine/app.h"
#include "engine/event.h"

namespace game {

/// The player's lives. Entering a level costs one, and they come back one at a time in real time, also while the game
/// is closed. All times are in minutes.
class EnergyManager : public engine::Manager<EnergyManager> {
public:
    /// Raised with the count after it changes, and when unlimited lives start or end.
    static engine::Event<int>& EnergyRegainedEvent() { return Instance()._energyRegained; }
    /// Raised when a life is asked for and there is none.
    static engine::Event<>& NotEnoughEnergyEvent() { return Instance()._notEnoughEnergy; }

    /// Takes the limits, loads the stored state and credits the time away. Until then there are no lives.
    void InitializeEnergyData(int maxEnergies, float regenerationTimePerEnergyInMinutes,
                              float unlimitedEnergyDurationInMinutes);
    /// Credits the time since the last call. Saves nothing.
    void UpdateTimers();
    void SaveEnergyState() const;

    /// Pays for a level start, or plays the shortage sound and returns false. Free while lives are unlimited.
    bool UseEnergy();
    /// Whether a level could be started. A refusal raises `NotEnoughEnergyEvent`, without the sound.
    bool HasEnergy();
    /// Adds lives, up to the cap.
    void AddEnergies(int amount);
    /// Makes lives unlimited for the configured time, counted from now.
    void StartUnlimitedEnergy();

    int CurrentEnergies() const { return _currentEnergies; }
    bool IsEnergiesFull() const { return _currentEnergies >= _maxEnergies; }
    bool IsUnlimitedEnergyActive() const { return _hasUnlimitedEnergy; }
    /// The time to the next life as "mm:ss", or "Full".
    std::string GetCurrentEnergyRegenerationTime() const;
    /// What is left of unlimited lives as "mm:ss"; empty while they don't run.
    std::string GetUnlimitedEnergyDuration() const;

private:
    void LoadEnergyState();
    void RegenerateEnergy(float diffInMinutes);
    void UpdateUnlimitedEnergyTime(float diffInMinutes);

    int _currentEnergies = 0;
    int _maxEnergies = 0;
    float _regenerationTimePerEnergyInMinutes = 1;
    float _regenerationCountdownTimer = 0;
    bool _hasUnlimitedEnergy = false;
    float _unlimitedEnergyDurationInMinutes = 2;
    float _unlimitedEnergyCountdownTimer = 0;
    platform::Clock::Moment _lastUpdateTime;
    engine::Event<int> _energyRegained;
    engine::Event<> _notEnoughEnergy;
};

}  // namespace game
