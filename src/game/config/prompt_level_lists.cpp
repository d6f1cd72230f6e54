/*
 * Keeps two lists of level numbers, one for each prompt, through the same pair of templates; a
 * Source constant supplies what differs. Saving writes the text to the preferences, flushes and
 * then loads it back, so the list in memory comes from what was stored. Loading ends with a
 * document in either case, the parsed one or the last resort.
 */
#include "game/config/prompt_level_lists.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/config/default_documents.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"

namespace game {
namespace {

/// All that sets one level list apart from the other. The error's own text follows either report.
struct Source {
    std::string_view key;
    std::string_view builtInText;
    // Only a view: the array behind it has to outlive the source, as the namespace constants below
    // do.
    std::span<const int> lastResort;
    std::string_view parseReport;
    std::string_view saveReport;
};

constexpr std::array kLastResortSignInLevels{4, 16, 24};
constexpr Source kSignIn{
    .key = Constants::PrefsKey::GOOGLE_PLAY_GAMES_AUTH_LEVEL_DATA_KEY,
    .builtInText = DefaultValueOfGooglePlayGamesConfigLevelsData::DefaultValue,
    .lastResort = kLastResortSignInLevels,
    .parseReport =
        "Expection Occured On Deserializing json to GooglePlayGamesConfigLevelsData in "
        "LevelsConfigOfGooglePlayGamesAuthPrefs Class : ",
    .saveReport = "",
};

constexpr std::array kLastResortNotificationLevels{6, 54, 37, 88};
constexpr Source kNotifications{
    .key = Constants::PrefsKey::LEVEL_DATA_KEY,
    .builtInText = DefaultValueOfMobileNotificationRequestConfigLevelData::DefaultValue,
    .lastResort = kLastResortNotificationLevels,
    .parseReport =
        "Expection Occured On Deserializing json to MobileNotificationRequest in "
        "NotificationConfigLevelDataManager Class : ",
    .saveReport = "Exception Occured in NotificationConfigLevelDataManager Class",
};

void ReportWithCause(std::string_view message, const std::exception& error) {
    Report(std::string(message) + error.what());
}

template <class Document>
void Load(const Source& source, Document& document) {
    // Stays empty both when parsing throws and when it yields no document, so one fallback serves
    // both cases.
    std::optional<Document> stored;
    try {
        stored = json::Read<Document>(engine::Platform().preferences.GetString(source.key, source.builtInText));
    } catch (const json::Error& error) {
        ReportWithCause(source.parseReport, error);
    }
    // Fills the document's first member, so the list has to stay first in either type.
    document = stored.value_or(Document{std::vector(source.lastResort.begin(), source.lastResort.end())});
}

template <class Document>
void Save(const Source& source, std::string_view text, Document& document) {
    try {
        // The text isn't parsed before it is stored. One that can't be read stays in the
        // preferences, and each load then reports it and falls back to the last resort.
        engine::Platform().preferences.SetString(source.key, text.empty() ? source.builtInText : text);
        engine::Platform().preferences.Flush();
        Load(source, document);
    } catch (const std::exception& error) {
        // When storing or flushing throws, Load hasn't run and the document keeps its earlier
        // list.
        ReportWithCause(source.saveReport, error);
    }
}

bool Holds(const std::optional<std::vector<int>>& levels, int levelNumber) {
    return levels && std::ranges::count(*levels, levelNumber) > 0;
}

}  // namespace

bool GooglePlayGamesConfigLevelsData::Lists(int levelNumber) const {
    return Holds(GooglePlayGamesAuthLeveList, levelNumber);
}

bool MobileNotificationRequestConfigLevelData::Lists(int levelNumber) const {
    return Holds(MobileNotificationPermissionRequestLevels, levelNumber);
}

void LevelsConfigOfGooglePlayGamesAuthPrefs::SavePlayGamesAuthLevelData(std::string_view playGamesAuthLevelDataValue) {
    Save(kSignIn, playGamesAuthLevelDataValue, _googlePlayGamesLevelData);
}

// Also run by the constructor, so a list is in place before the first lookup.
void LevelsConfigOfGooglePlayGamesAuthPrefs::LoadPlayGamesAuthLevelData() {
    Load(kSignIn, _googlePlayGamesLevelData);
}

void NotificationConfigLevelDataManagerPrefs::SaveLevelData(std::string_view levelDataValue) {
    Save(kNotifications, levelDataValue, _notificationConfigLevelData);
}

void NotificationConfigLevelDataManagerPrefs::LoadLevelData() {
    Load(kNotifications, _notificationConfigLevelData);
}

}  // namespace game
