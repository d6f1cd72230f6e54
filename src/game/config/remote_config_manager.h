#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/app.h"
#include "game/config/remote_documents.h"

namespace game {

/// Keeps the three remote documents: their texts in the preferences, and what they say in memory.
///
/// Nothing here throws, and every answer is a copy, which a later fetch leaves alone.
class RemoteConfigManager : public engine::Manager<RemoteConfigManager> {
public:
    /// Each stores a fetched text and loads it. One that is empty, unreadable or of no use is reported, and the stored
    /// one stays: game data needs a level record, and the ads document a placement.
    void SaveRemoteConfigData(std::string_view text);
    void SaveBounceCountIntroData(std::string_view text);
    void SaveAdsConfigData(std::string_view text);

    /// Each reads the stored text, or the built-in one while none is stored. The getters do so when they need to.
    void LoadRemoteConfigData();
    void LoadBounceCountIntroData();
    void LoadAdsConfigData();

    /// An id that the document lacks is reported and gets the default record. None for an id whose record is null.
    std::optional<config::LevelData> GetLevelData(std::string_view levelId);
    config::Levels GetLevelDictionary();

    config::Products GetAllProductsData();
    config::Products GetAllProductsByType(config::ProductType productType);
    config::Products GetAllSkinData() { return GetAllProductsByType(config::ProductType::SKINS); }
    config::Products GetAllThemeData() { return GetAllProductsByType(config::ProductType::BACKGROUNDS); }

    config::EnergyData GetEnergyData();
    config::SettingsUrl GetSettingsUrl();

    bool ShouldShowBounceCountInro(int levelNum);

    /// The placement's Android unit id, on every platform. Where there is none, that is reported and the id is empty.
    std::string GetAdPlacementId(std::string_view placementName);

private:
    /// What the game-data document holds; every part is null while it is unavailable.
    const config::Version& GameData();

    std::optional<config::RemoteConfigData> _remoteConfigData;
    std::optional<config::BounceIntroLevels> _bounceIntroLevels;
    std::optional<config::AdsConfigData> _adsConfigData;
};

}  // namespace game
