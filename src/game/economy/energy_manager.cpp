/*
 * Counts lives that come back as clock time passes. The periodic tick and the load at start-up
 * both turn a span of minutes into lives through RegenerateEnergy, then run down the unlimited
 * period with UpdateUnlimitedEnergyTime. InitializeEnergyData must come first, because it sets the
 * cap and the period that the rest relies on. Spending, adding and starting unlimited lives save
 * at once, while a tick changes only memory until SaveEnergyState is called.
 */
#include "game/economy/energy_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "game/audio/sound_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/progress/leaderboards.h"

namespace game {
namespace {

using Keys = Constants::PrefsKey;
using Moment = platform::Clock::Moment;

/// About 1,900 years. No span is longer, so that its whole minutes fit an int.
constexpr float kLongestSpan = 1e9f;
/// Of the lives that one credit brings, only so many of the last are announced: a cap may be huge.
constexpr int kMostLivesAnnounced = 100;

/// Whatever is not above 0, NaN included, becomes 0.
float Span(float minutes) {
    return minutes > 0 ? std::min(minutes, kLongestSpan) : 0;
}

// The result is negative when the moment lies ahead of the clock, for instance after the clock was
// set back.
float MinutesSince(Moment moment) {
    // In floating point, because a stored moment can be so far off that the difference overflows.
    using Ticks = std::chrono::duration<double, Moment::period>;
    const Ticks elapsed = Ticks(engine::Platform().clock.Now().time_since_epoch()) - Ticks(moment.time_since_epoch());
    return std::chrono::duration<float, std::chrono::minutes::period>(elapsed).count();
}

// Gives 0 when there is no stored time or it cannot be parsed. The key is then deleted, so the
// same text is not tried again at the next start.
float GetTimeDifferenceInMinutes(const std::string& exitTimeStr) {
    float minutes = 0;
    ReportFailure([&] {
        const auto exitTime = exitTimeStr.empty() ? std::nullopt : engine::Platform().clock.Parse(exitTimeStr);
        if (exitTime) {
            minutes = MinutesSince(*exitTime);
        } else {
            engine::Platform().preferences.DeleteKey(Keys::GAME_EXIT_TIME);
        }
    });
    return minutes;
}

// Both parts are rounded down, which keeps the seconds below 60: 2.75 minutes gives "02:45". Two
// digits are the minimum width, so 125 minutes gives "125:00".
std::string FormatCountdownTime(float countdownTime) {
    constexpr float kSecondsPerMinute = 60;
    const float minutes = std::floor(countdownTime);
    const float seconds = std::floor((countdownTime - minutes) * kSecondsPerMinute);
    return fmt::format("{:02}:{:02}", static_cast<int>(minutes), static_cast<int>(seconds));
}

}  // namespace

void EnergyManager::InitializeEnergyData(int maxEnergies, float regenerationTimePerEnergyInMinutes,
                                         float unlimitedEnergyDurationInMinutes) {
    // The limits are set before the load, which clamps the stored count to the cap and uses the
    // period as the default countdown.
    _maxEnergies = std::max(maxEnergies, 0);
    _regenerationTimePerEnergyInMinutes = Span(regenerationTimePerEnergyInMinutes);
    _unlimitedEnergyDurationInMinutes = Span(unlimitedEnergyDurationInMinutes);
    try {
        LoadEnergyState();
    } catch (const std::exception& exception) {
        // A load that throws may have set some of the fields already, so all of the state is put
        // back to a full, ordinary start.
        _currentEnergies = _maxEnergies;
        _regenerationCountdownTimer = _regenerationTimePerEnergyInMinutes;
        _hasUnlimitedEnergy = false;
        _unlimitedEnergyCountdownTimer = 0;
        CustomFirebaseAnalytics::RecordCrashlyticsException(exception);
    }
    // The load has credited the time away up to now, so the ticks count from here. Without this,
    // the first tick would measure from the moment's initial value.
    _lastUpdateTime = engine::Platform().clock.Now();
}

void EnergyManager::UpdateTimers() {
    // Measured once, so that both countdowns move by the same span.
    const float diffInMinutes = MinutesSince(_lastUpdateTime);
    RegenerateEnergy(diffInMinutes);
    UpdateUnlimitedEnergyTime(diffInMinutes);
    _lastUpdateTime = engine::Platform().clock.Now();
}

void EnergyManager::SaveEnergyState() const {
    ULogger::Log("Saving Energies data...");
    ReportFailure([this] {
        auto& preferences = engine::Platform().preferences;
        const auto& clock = engine::Platform().clock;
        preferences.SetInt(Keys::CURRENT_ENERGIES_KEY, _currentEnergies);
        preferences.SetInt(Keys::UNLIMITED_ENERGY_KEY, _hasUnlimitedEnergy ? 1 : 0);
        preferences.SetFloat(Keys::ENERGY_REGENERATION_DURATION, _regenerationCountdownTimer);
        preferences.SetFloat(Keys::UNLIMITED_ENERGY_COUNTDOWN_TIMER, _unlimitedEnergyCountdownTimer);
        // Written with every save, not just at exit. The next load credits the time since this
        // moment on top of the countdowns stored beside it, so they belong together.
        preferences.SetString(Keys::GAME_EXIT_TIME, clock.Format(clock.Now()));
        preferences.Flush();
    });
}

bool EnergyManager::UseEnergy() {
    // A free start ends here: it raises no event, saves nothing and is not counted as consumption.
    if (_hasUnlimitedEnergy) return true;
    if (!HasEnergy()) {
        if (const auto& sounds = SoundManager::Instance()) sounds->PlayEventSoundEffect(EventSoundEffect::DrawSFX);
        return false;
    }
    _energyRegained.Raise(--_currentEnergies);
    SaveEnergyState();
    ULogger::Log(fmt::format("You have lost an Energy, Remaining energies are : {}", _currentEnergies));
    TotalEnergyConsumptionManager::Instance().UpdateEnergyConsumption();
    return true;
}

bool EnergyManager::HasEnergy() {
    if (_currentEnergies > 0 || _hasUnlimitedEnergy) return true;
    ULogger::Log("Not enough Energies");
    _notEnoughEnergy.Raise();
    return false;
}

void EnergyManager::AddEnergies(int amount) {
    // The amount is clamped, not the sum, so a huge request cannot overflow. With 3 lives of 5, a
    // request for 1000 adds 2 and one for -10 takes 3.
    _currentEnergies += std::clamp(amount, -_currentEnergies, _maxEnergies - _currentEnergies);
    _energyRegained.Raise(_currentEnergies);
    SaveEnergyState();
}

void EnergyManager::StartUnlimitedEnergy() {
    // Time that has passed since the last tick must not come off the new period.
    UpdateTimers();
    _hasUnlimitedEnergy = true;
    // Replaces what is left instead of adding to it, so a second start during the period just
    // refills it.
    _unlimitedEnergyCountdownTimer = _unlimitedEnergyDurationInMinutes;
    _energyRegained.Raise(_currentEnergies);
    SaveEnergyState();
}

std::string EnergyManager::GetCurrentEnergyRegenerationTime() const {
    return IsEnergiesFull() ? "Full" : FormatCountdownTime(_regenerationCountdownTimer);
}

std::string EnergyManager::GetUnlimitedEnergyDuration() const {
    return _hasUnlimitedEnergy ? FormatCountdownTime(_unlimitedEnergyCountdownTimer) : "";
}

void EnergyManager::LoadEnergyState() {
    ULogger::Log("Loading Energies data...");
    const auto& preferences = engine::Platform().preferences;
    // With nothing stored the player starts with all lives. A cap that is now lower than the
    // stored count cuts the count down.
    _currentEnergies = std::clamp(preferences.GetInt(Keys::CURRENT_ENERGIES_KEY, _maxEnergies), 0, _maxEnergies);
    _hasUnlimitedEnergy = preferences.GetInt(Keys::UNLIMITED_ENERGY_KEY, 0) == 1;
    _regenerationCountdownTimer =
        Span(preferences.GetFloat(Keys::ENERGY_REGENERATION_DURATION, _regenerationTimePerEnergyInMinutes));
    _unlimitedEnergyCountdownTimer = Span(preferences.GetFloat(Keys::UNLIMITED_ENERGY_COUNTDOWN_TIMER, 0));

    const float minutesAway = GetTimeDifferenceInMinutes(preferences.GetString(Keys::GAME_EXIT_TIME, ""));
    // The count and the countdowns must be in place by now, because the time away is taken off
    // them.
    RegenerateEnergy(minutesAway);
    UpdateUnlimitedEnergyTime(minutesAway);
}

void EnergyManager::RegenerateEnergy(float diffInMinutes) {
    // At the cap the countdown stands still and keeps its value for the next life that is spent.
    if (IsEnergiesFull()) return;
    const float countdown = _regenerationCountdownTimer - diffInMinutes;
    if (countdown > 0) {
        _regenerationCountdownTimer = Span(countdown);
        return;
    }

    // One life for the countdown that ran out, and one for each whole period since.
    const double overdue = -countdown;
    // With a period of 10, a countdown of 4 and 27 minutes passed, 23 are overdue. If 5 lives are
    // missing, 23 / 10 gives 2 whole periods, so 3 lives are earned and the next is due in 10 - 3
    // = 7 minutes. If 3 are missing, 23 reaches 10 * 2, so the lives fill up and the countdown
    // returns to 10.
    const double period = _regenerationTimePerEnergyInMinutes;
    const int missing = _maxEnergies - _currentEnergies;
    // A period of 0 always counts as filling up, so the division and the remainder below are not
    // reached with it. The test also bounds the quotient by the missing lives, so that it fits an
    // int.
    const bool fillsUp = overdue >= period * (missing - 1);
    const int earned = fillsUp ? missing : static_cast<int>(overdue / period) + 1;
    _regenerationCountdownTimer = static_cast<float>(fillsUp ? period : period - std::fmod(overdue, period));

    const int announced = std::min(earned, kMostLivesAnnounced);
    // Lives beyond the announced ones are added in one silent step: of 250 earned, 150 come here
    // and 100 in the loop.
    _currentEnergies += earned - announced;
    // The lives earned never exceed those missing, so the test for the cap matters only if a
    // listener changes the count during the loop.
    for (int life = 0; life < announced && !IsEnergiesFull(); ++life) {
        _energyRegained.Raise(++_currentEnergies);
        ULogger::Log("time", fmt::format("Current Energies Invoked {0}", _currentEnergies));
    }
}

void EnergyManager::UpdateUnlimitedEnergyTime(float diffInMinutes) {
    if (!_hasUnlimitedEnergy) return;
    _unlimitedEnergyCountdownTimer = Span(_unlimitedEnergyCountdownTimer - diffInMinutes);
    if (_unlimitedEnergyCountdownTimer > 0) return;

    _hasUnlimitedEnergy = false;
    // Raised after the flag is cleared, so a listener that asks finds unlimited lives already
    // over. The count itself has not changed.
    _energyRegained.Raise(_currentEnergies);
    ULogger::Log("time",
                 fmt::format("Current Energies Invoked After Unlim Energy: {0}", FlagText(_hasUnlimitedEnergy)));
}

}  // namespace game
