/*
 * Sets up the levels and the energy limits on creation, drives the energy timers, and saves the
 * energy state on pause and on quit. Outside debug builds the cap and the regeneration time come
 * from the remote record, with constants to fall back on. It also watches for failing saves and
 * warns the player about each new kind of failure.
 */
#include "game/flow/game_logic_manager.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/economy/energy_manager.h"

namespace game {
namespace {

using Events = Constants::FirebaseAnalyticsEvents;

constexpr int kFallbackMaxEnergies = config::EnergyData::kDefaultMaxEnergies;
constexpr float kFallbackMinutesPerEnergy = config::EnergyData::kDefaultRegenerationMinutes;
constexpr float kFallbackUnlimitedMinutes = 15;

void SaveAndAnnounce(std::string_view eventName) {
    // Saving comes first, so that trouble with the analytics event cannot cost the player the
    // state.
    EnergyManager::Instance().SaveEnergyState();
    CustomFirebaseAnalytics::SetEvent(eventName, Events::SCENE_PARAM_NAME, Underscored(ActiveSceneName()));
}

}  // namespace

void GameLogicManager::OnCreate() {
    Register();
    Initialize();
}

void GameLogicManager::Initialize() {
    LevelMapManager::Instance().Initialize(_levels);
    InitializeEnergyData();
}

void GameLogicManager::InitializeEnergyData() {
    EnergyManager& energy = EnergyManager::Instance();
    // A debug build takes the limits straight from this object's fields and does not consult the
    // remote record.
    if (IsDebugBuild()) {
        energy.InitializeEnergyData(maxEnergies, regenerationTimePerEnergyInMinute, unlimitedEnergyDurationInMinutes);
        return;
    }
    try {
        ReadRemoteEnergyData();
        energy.InitializeEnergyData(maxEnergies, regenerationTimePerEnergyInMinute, unlimitedEnergyDurationInMinutes);
        ULogger::Log(
            "Energy",
            fmt::format(
                "maxEnergies: {0}; regenerationTimePerEnergyInMinute: {1}; unlimitedEnergyDurationInMinutes: {2};",
                maxEnergies, regenerationTimePerEnergyInMinute, unlimitedEnergyDurationInMinutes));
    } catch (const std::exception& exception) {
        // The constants replace all three limits, whatever the fields hold, and this call sets up
        // the energy state from the beginning.
        energy.InitializeEnergyData(kFallbackMaxEnergies, kFallbackMinutesPerEnergy, kFallbackUnlimitedMinutes);
        CustomFirebaseAnalytics::RecordCrashlyticsException(exception);
    }
}

void GameLogicManager::ReadRemoteEnergyData() {
    const config::EnergyData record = RemoteConfigManager::Instance().GetEnergyData();
    // A missing number becomes 0, so the test below refuses it together with zero and negative
    // ones. Both are checked before either is stored: a cap of 5 without a time throws and leaves
    // both fields as they were. The unlimited duration is not taken from the record.
    const int cap = record.MaxEnergies.value_or(0);
    const int minutes = record.RegenerationTimeNeededPerEnergyInMinutes.value_or(0);
    if (cap < 1 || minutes < 1) {
        throw std::runtime_error("The remote energy data needs a cap and a regeneration time of at least 1");
    }
    maxEnergies = cap;
    regenerationTimePerEnergyInMinute = static_cast<float>(minutes);
}

engine::Routine GameLogicManager::UpdateTimerRoutine() {
    constexpr engine::RealSeconds kTick{1};
    for (;;) {
        // UpdateTimers measures the time since its last call by itself, so a tick that comes late
        // loses nothing.
        EnergyManager::Instance().UpdateTimers();
        co_await kTick;
    }
}

namespace {

// For progress and sign-in together the text reads "Your progress and games sign-in could not be
// saved. They may be lost when you quit." The caller makes sure that something is failing.
std::string SaveWarning(unsigned failing) {
    std::vector<std::string_view> what;
    if (failing & engine::kProgress) what.emplace_back("progress");
    if (failing & engine::kNotificationAnswer) what.emplace_back("answer to notifications");
    if (failing & engine::kSignIn) what.emplace_back("games sign-in");
    return fmt::format("Your {} could not be saved. {} may be lost when you quit.", fmt::join(what, " and "),
                       what.size() == 1 ? "It" : "They");
}

}  // namespace

void GameLogicManager::TellOfFailedSaves() {
    const engine::App& app = engine::App::Current();
    const unsigned failing = app.SavesFailing();
    // Saves that came right again have lost nothing, and a failure after that is a new problem.
    _told &= failing;
    // Keeps just the failures that have not been told. If progress was told and sign-in now fails
    // too, the sign-in bit remains and a warning is due.
    if ((failing & ~_told) == 0) return;
    // A warning is told once it has been in view, the game in focus, for its whole time: one that the player missed
    // plays again from the start once the game is back.
    if (app.IsSuspended()) {
        _warnedAt.reset();
        return;
    }
    const double now = app.time.RealTime();
    // The start time doubles as a mark that the toast is up, so later calls wait for it instead of
    // showing it again.
    if (!_warnedAt) {
        _warnedAt = now;
        ToastController::Instance().ShowToastMessage(SaveWarning(failing));
    }
    if (now - *_warnedAt < ToastController::kSeconds) return;
    _told = failing;
    _warnedAt.reset();
}

void GameLogicManager::OnAppPause(bool paused) {
    // Coming back needs no counterpart, because the next timer tick credits the paused time by the
    // clock.
    if (paused) SaveAndAnnounce(Events::GAME_PAUSED);
}

void GameLogicManager::OnAppQuit() {
    // Stopped first, so that no tick changes the energy state once it has been saved.
    _timerRoutine.Stop();
    SaveAndAnnounce(Events::GAME_CLOSED);
}

}  // namespace game
