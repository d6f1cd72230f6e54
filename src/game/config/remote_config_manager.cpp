/*
 * Keeps three JSON documents, for the game data, the bounce intro and the ads, each as text in the
 * preferences and as a parsed object in memory. A new text is checked by Store before it replaces
 * the stored one, and Save then loads whatever the preferences hold, whether or not the check
 * passed. The getters go through ContentOf, which loads a document whose top member is missing, so
 * no load has to come first. Where a section is still missing they answer with defaults or with
 * nothing.
 */
#include "game/config/remote_config_manager.h"

#include <fmt/core.h>

#include <algorithm>

#include "game/config/default_documents.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"

namespace game {
namespace {

/// All that sets one remote document apart from the others.
struct Source {
    std::string_view key;
    // A function because the texts are built at run time, which a constexpr source couldn't hold.
    const std::string& (*builtInText)();
    std::string_view loadLog;
    std::string_view saveLog;
    std::string_view emptyLoadReport;
    std::string_view emptySaveReport;
};

constexpr Source kGameData{
    .key = Constants::PrefsKey::GAME_DATA_KEY,
    .builtInText = DefaultRemoteConfigDataJson::RemoteDataJSON,
    .loadLog = "Fetched Remote Config Data is: ",
    .saveLog = "Saved remote config data is: ",
    .emptyLoadReport = "Remote Config Data is null while Fetching from Prefs. Using Default JSON...",
    .emptySaveReport = "Remote Config Data is null in while saving to prefs. Fetching from Prefs...",
};

constexpr Source kBounceIntro{
    .key = Constants::PrefsKey::BOUNCE_INTRO_KEY,
    .builtInText = DefaultBounceIntroDataJson::BounceIntroJson,
    .loadLog = "test: Fetched Bounce Intro Data is: ",
    .saveLog = "test: Saved Bounce Intro Data is: ",
    .emptyLoadReport = "Remote Config Data is null while Fetching Bounce Intro from Prefs. Using Default JSON...",
    .emptySaveReport = "Bounce Count Intro Data is null in while saving to prefs. Fetching from Prefs...",
};

constexpr Source kAds{
    .key = Constants::PrefsKey::ADS_CONFIG_DATA_KEY,
    .builtInText = DefaultAdsConfigDataJson::AdsConfigJson,
    .loadLog = "test: Fetched Ads Config Data is: ",
    .saveLog = "test: Saved Ads Config Data is: ",
    .emptyLoadReport = "Remote Config Data is null while Fetching Ads Config Data from Prefs. Using Default JSON...",
    .emptySaveReport = "Ads Config Data is null in while saving to prefs. Fetching from Prefs...",
};

template <class Document>
void Load(const Source& source, std::optional<Document>& document) {
    std::string text = engine::Platform().preferences.GetString(source.key, source.builtInText());
    // The fallback above serves a key with nothing stored; a text stored as empty needs this
    // second test.
    if (text.empty()) {
        Report(source.emptyLoadReport);
        text = source.builtInText();
    }
    ULogger::Log<RemoteConfigManager>(fmt::format("{}{}", source.loadLog, text));
    // If Read throws, the assignment never happens and the document keeps what it held before.
    ReportFailure([&] { document = json::Read<Document>(text); });
}

/// A key with a null record counts: the document still names that level or placement.
template <class T>
bool HoldsAKey(const std::optional<json::Dictionary<T>>& dictionary) {
    return dictionary && !dictionary->empty();
}

/// What a document must hold to be of any use, or an empty text when it may hold anything. Without a level record
/// every level would play by the class defaults; without a placement no ad would have a unit.
std::string_view Lack(const config::RemoteConfigData& document) {
    return document.Version01 && HoldsAKey(document.Version01->LevelData) ? "" : "no level record";
}

std::string_view Lack(const config::AdsConfigData& document) {
    return HoldsAKey(document.AdPlacements) ? "" : "no ad placement";
}

/// An empty list is a choice: no level opens with the intro.
std::string_view Lack(const config::BounceIntroLevels& /*document*/) {
    return "";
}

/// Throws rather than let a text that holds no usable document take the place of one that does.
template <class Document>
void Store(const Source& source, std::string_view text) {
    // Thrown like the other refusals, so that Save reports them all in one place.
    if (text.empty()) throw std::invalid_argument(std::string(source.emptySaveReport));
    ULogger::Log<RemoteConfigManager>(fmt::format("{}{}", source.saveLog, text));
    // This parsed copy serves only the checks; Load parses the text again after it is stored.
    const std::optional<Document> document = json::Read<Document>(text);
    if (!document) throw json::Error(fmt::format("no document for \"{}\"", source.key));
    if (const std::string_view lack = Lack(*document); !lack.empty()) {
        throw json::Error(fmt::format("{} for \"{}\"", lack, source.key));
    }
    // Reached only after all checks, so a refused text leaves the stored one untouched. A text
    // like {"version01": {"levelData": {}}} parses but has no level key, and is refused above.
    engine::Platform().preferences.SetString(source.key, text);
    engine::Platform().preferences.Flush();
}

template <class Document>
void Save(const Source& source, std::string_view text, std::optional<Document>& document) {
    try {
        Store<Document>(source, text);
        Load(source, document);
    } catch (const std::exception& error) {
        // Goes back to the stored text first, then reports why the new one was refused. A failed
        // flush also ends here.
        Load(source, document);
        Report(error.what());
    }
}

/// A document's top member, after a reload if it is missing. Null when it still is.
template <class Document, class Content>
const Content* ContentOf(const Source& source, std::optional<Document>& document,
                         std::optional<Content> Document::*top) {
    // Asked before the reload and again after it. The pointer leads into the document itself, so
    // it holds only until the next load or save replaces that document.
    const auto held = [&]() -> const Content* {
        if (!document) return nullptr;
        const std::optional<Content>& content = (*document).*top;
        return content ? &*content : nullptr;
    };
    // One try per call: while the member stays missing, each call loads the text again.
    if (!held()) Load(source, document);
    return held();
}

}  // namespace

void RemoteConfigManager::SaveRemoteConfigData(std::string_view text) {
    Save(kGameData, text, _remoteConfigData);
}

void RemoteConfigManager::SaveBounceCountIntroData(std::string_view text) {
    Save(kBounceIntro, text, _bounceIntroLevels);
}

void RemoteConfigManager::SaveAdsConfigData(std::string_view text) {
    Save(kAds, text, _adsConfigData);
}

void RemoteConfigManager::LoadRemoteConfigData() {
    Load(kGameData, _remoteConfigData);
}

void RemoteConfigManager::LoadBounceCountIntroData() {
    Load(kBounceIntro, _bounceIntroLevels);
}

void RemoteConfigManager::LoadAdsConfigData() {
    Load(kAds, _adsConfigData);
}

// Has three outcomes: an unknown id is reported and gives a record of defaults, a known id with a
// null record gives nullopt without a report, and any other gives a copy of the record.
std::optional<config::LevelData> RemoteConfigManager::GetLevelData(std::string_view levelId) {
    const std::optional<config::Levels>& levels = GameData().LevelData;
    if (!levels || !levels->Contains(levelId)) {
        Report(fmt::format("Level Data is null from the Remote Config for the level id '{}'", levelId));
        return config::LevelData{};
    }
    const config::LevelData* record = levels->Find(levelId);
    return record ? std::optional(*record) : std::nullopt;
}

config::Levels RemoteConfigManager::GetLevelDictionary() {
    return GameData().LevelData.value_or(config::Levels{});
}

// Null records stay in, unlike in the list by type.
config::Products RemoteConfigManager::GetAllProductsData() {
    return GameData().ProductData.value_or(config::Products{});
}

config::Products RemoteConfigManager::GetAllProductsByType(config::ProductType productType) {
    config::Products products;
    for (const auto& [key, product] : GetAllProductsData()) {
        // Tests for a null record before reading its type, so null ones drop out.
        if (product && product->ProductType == productType) products[key] = product;
    }
    return products;
}

config::EnergyData RemoteConfigManager::GetEnergyData() {
    return GameData().EnergyData.value_or(config::EnergyData{});
}

config::SettingsUrl RemoteConfigManager::GetSettingsUrl() {
    return GameData().SettingsUrl.value_or(config::SettingsUrl{});
}

// A missing list counts as empty. With the built-in one, level 5 gives true and level 4 false.
bool RemoteConfigManager::ShouldShowBounceCountInro(int levelNum) {
    const auto* levels = ContentOf(kBounceIntro, _bounceIntroLevels, &config::BounceIntroLevels::levels);
    return levels && std::ranges::count(*levels, levelNum) > 0;
}

std::string RemoteConfigManager::GetAdPlacementId(std::string_view placementName) {
    // Every way out without an id passes through here, so an empty result has always been
    // reported.
    const auto none = [](std::string_view reason) {
        Report(reason);
        return std::string();
    };
    if (placementName.empty()) return none("Placement name or the AdNetwork is Empty while getting Placement ID");

    const auto* placements = ContentOf(kAds, _adsConfigData, &config::AdsConfigData::AdPlacements);
    // Null stands for a missing document, an unknown name and a name with a null record alike.
    const config::AdNetworks* networks = placements ? placements->Find(placementName) : nullptr;
    if (!networks) return none(fmt::format("Ad Placements not found for the Placement name: {}", placementName));
    if (!networks->Admob) return none(fmt::format("No AdNetwork found for placement: {}", placementName));

    std::string id = networks->Admob->AndroidPlacementId.value_or("");
    if (id.empty()) {
        return none(fmt::format("Placement ID not found for the Placement name: {} in Android", placementName));
    }
    ULogger::Log("test", fmt::format("Get Placement Id is: {} for {}", id, placementName));
    return id;
}

const config::Version& RemoteConfigManager::GameData() {
    // Static, since a reference to it is returned. The other reference leads into the held
    // document, so it has to be used before the next load.
    static const config::Version kUnavailable;
    const config::Version* content = ContentOf(kGameData, _remoteConfigData, &config::RemoteConfigData::Version01);
    return content ? *content : kUnavailable;
}

}  // namespace game
