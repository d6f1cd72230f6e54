#include "game/flow/game_logic_manager.h"

#include <fmt/core.h>

#include <stdexcept>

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
    EnergyManager::Instance().SaveEnergyState();
    CustomFirebaseAnalytics::SetEvent(eventName, Events::SCENE_PARAM_NAME, Underscored(ActiveSceneName()));
}

}  // namespace

void GameLogicManager::OnCreate() {
    if (Register()) {
        _saveFailedSubscription = engine::App::Current().saveFailed.Subscribe([this] {
            _saveFailureUntold = true;
            TellOfFailedSaves();
        });
    }
    Initialize();
}

void GameLogicManager::Initialize() {
    LevelMapManager::Instance().Initialize(_levels);
    InitializeEnergyData();
}

void GameLogicManager::InitializeEnergyData() {
    EnergyManager& energy = EnergyManager::Instance();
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
        energy.InitializeEnergyData(kFallbackMaxEnergies, kFallbackMinutesPerEnergy, kFallbackUnlimitedMinutes);
        CustomFirebaseAnalytics::RecordCrashlyticsException(exception);
    }
}

void GameLogicManager::ReadRemoteEnergyData() {
    const config::EnergyData record = RemoteConfigManager::Instance().GetEnergyData();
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
        EnergyManager::Instance().UpdateTimers();
        co_await kTick;
    }
}

void GameLogicManager::TellOfFailedSaves() {
    const engine::App& app = engine::App::Current();
    // A toast plays out in real time, and one that the player can't see would count as told.
    if (!_saveFailureUntold || app.IsSuspended()) return;
    _saveFailureUntold = false;
    // Saves that came right again while the player was away have lost nothing.
    if (app.SavesFailing()) {
        ToastController::Instance().ShowToastMessage("Your progress could not be saved. It may be lost when you quit.");
    }
}

void GameLogicManager::OnAppPause(bool paused) {
    if (paused) SaveAndAnnounce(Events::GAME_PAUSED);
}

void GameLogicManager::OnAppQuit() {
    _timerRoutine.Stop();
    SaveAndAnnounce(Events::GAME_CLOSED);
}

}  // namespace game
