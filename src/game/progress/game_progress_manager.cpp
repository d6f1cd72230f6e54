/*
 * Reads, changes and writes back the saved progress: levels, lifetime totals, leaderboard ids and
 * achievement flags. An operation builds a StoredDocument, which parses the stored text if it
 * differs from the cached one and hands out pointers into the parsed document; a setter changes
 * the document through them and then calls UpdateGameDataToPrefs. The cache is shared between
 * operations, so a change without that call would be seen by later reads although it was never
 * stored. Missing parts come out as null pointers or empty results, while Required and
 * RequiredFlag throw for values that an operation can't do without.
 */
#include "game/progress/game_progress_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/progress/progress_document.h"

namespace game {

/// The document as last read or written, and the text that it came from or went to.
struct progress::LoadedDocument {
    std::string text;
    // A load fills either this or the failure. The text is kept in both cases, so one that can't
    // be parsed isn't parsed again until it changes.
    std::optional<AllGameData> document;
    /// Why the text gives no document; said again at each use, as a fresh read would say it.
    std::optional<std::string> failure;
};

namespace {

using namespace progress;

constexpr auto kPrefsKey = Constants::PrefsKey::ALLGameDataKeys::ALL_GAME_PROGRESS_DATA_KEY;

/// Where the list of an achievement type is, and what reports call it.
struct ListInfo {
    const char* name;
    // A pointer to member, so that one lookup can pick the list of a type out of whichever
    // document is at hand.
    std::optional<ReportList> ReportAchievements::*member;
};

// Indexes by the enum's value, so the rows must stay in the order of AchievementType: a row out of
// place would send the reads and writes of one type to the list of another. A value past the last
// row makes at() throw std::out_of_range.
const ListInfo& InfoOf(AchievementType type) {
    static constexpr std::array<ListInfo, 5> kLists{{{"Level", &ReportAchievements::Level},
                                                     {"Stars", &ReportAchievements::Stars},
                                                     {"Energy", &ReportAchievements::Energy},
                                                     {"SkinsAndThemes", &ReportAchievements::SkinsAndThemes},
                                                     {"TutorialCompletion", &ReportAchievements::TutorialCompletion}}};
    return kLists.at(static_cast<std::size_t>(type));
}

template <class T>
T* OrNull(std::optional<T>& value) {
    // Points into the document itself and not at a copy, so that a setter can change the part in
    // place. The pointer is good for as long as the document lives and the optional keeps its
    // value.
    return value ? &*value : nullptr;
}

/// For a value without which an operation fails.
template <class T>
const T& Required(const std::optional<T>& value, std::string_view what, std::string_view key) {
    if (!value) throw std::runtime_error(fmt::format("The {} of '{}' is null in the progress document", what, key));
    return *value;
}

/// The stored document as one operation sees it, read anew only when the stored text is not the one last read or
/// written. A part is null when it, or anything above it, is missing.
class StoredDocument {
public:
    // _slot refers to the manager's own pointer, so that a failed serialization can clear it.
    // _loaded shares the ownership, so the pointers handed out by this object stay valid even
    // after that.
    explicit StoredDocument(std::shared_ptr<LoadedDocument>& loaded)
        : _slot(loaded), _loaded(GetLoadedGameDataFromPrefs(loaded)) {}

    LevelList* Levels() { return V1() ? OrNull(V1()->LevelData) : nullptr; }
    GameStatistics* Statistics() { return V1() ? OrNull(V1()->GameStats) : nullptr; }
    ReportList* GetAchievementReportDictionary(AchievementType type) {
        ReportAchievements* lists = V1() ? OrNull(V1()->ReportAchievements) : nullptr;
        return lists ? OrNull(lists->*InfoOf(type).member) : nullptr;
    }

    void UpdateGameDataToPrefs() const {
        bool serialized = false;
        try {
            std::string text = json::Write(Required(_loaded->document, "root", kPrefsKey));
            serialized = true;
            engine::Platform().preferences.SetString(kPrefsKey, text);
            // Moved only after SetString has used the text. The next operation compares the stored
            // text with this one, and equal texts let it use the document in memory without
            // parsing. A failing Flush comes later and leaves the cache as it is.
            _loaded->text = std::move(text);
            engine::Platform().preferences.Flush();
        } catch (const std::exception& error) {
            // The document in memory holds a change that the stored text lacks, so the next operation reads anew.
            if (!serialized) _slot.reset();
            Report(error.what());
            ULogger::LogError<GameProgressManager>(
                serialized ? fmt::format("error while saving all game data: {}", error.what())
                           : fmt::format("serialization error: {0}", error.what()));
        }
    }

private:
    static std::shared_ptr<LoadedDocument> GetLoadedGameDataFromPrefs(std::shared_ptr<LoadedDocument>& slot) {
        // With nothing stored, the default text is used, parsed and cached like a stored one. It
        // reaches the preferences with the first change that is saved.
        std::string text = engine::Platform().preferences.GetString(kPrefsKey, DefaultGameData::AllDefaultGameValue());
        if (!slot || slot->text != text) {
            // A new object, not the old one overwritten, because another StoredDocument may still
            // hold the old one and pointers into it.
            auto fresh = std::make_shared<LoadedDocument>();
            try {
                fresh->document = json::Read<AllGameData>(text);
            } catch (const std::exception& error) {
                fresh->failure = error.what();
            }
            fresh->text = std::move(text);
            slot = std::move(fresh);
        }
        if (slot->failure) Report(*slot->failure);
        return slot;
    }
    Version1* V1() { return _loaded->document ? OrNull(_loaded->document->V1) : nullptr; }

    std::shared_ptr<LoadedDocument>& _slot;
    /// Kept for the whole operation, even if a later one reads anew.
    std::shared_ptr<LoadedDocument> _loaded;
};

/// Null when the entry or that part of it is missing.
GoogleReport* GoogleOf(PlatformReport* entry) {
    return entry ? OrNull(entry->Google) : nullptr;
}

// Throws when the entry, its games-service part or the flag is null, so that a gap in the document
// isn't taken for a flag that is false. Any selector other than IsReported reads the achieved
// flag.
bool RequiredFlag(const std::optional<PlatformReport>& entry, GoogleReporter flag, std::string_view key) {
    const GoogleReport& google = Required(Required(entry, "entry", key).Google, "games-service part", key);
    return flag == GoogleReporter::IsReported ? Required(google.IsReported, "reported flag", key)
                                              : Required(google.IsAchieved, "achieved flag", key);
}

std::optional<int> AsNumber(std::string_view key) {
    int number = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be a number that fits an int. "124" gives 124, while an empty key, "124a"
    // and "99999999999" give nothing; from_chars stops quietly at the "a", hence the check of
    // where it ended.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    return number;
}

template <class T>
T SaturatingAdd(T total, T amount) {
    using Limits = std::numeric_limits<T>;
    // Lowers the total first, so the sum itself can't overflow. For an int total of 2147483640 and
    // an amount of 10, min() picks 2147483637, and adding 10 gives exactly the maximum,
    // 2147483647. A negative amount is held at the minimum in the same way.
    return amount > 0 ? std::min(total, Limits::max() - amount) + amount
                      : std::max(total, Limits::min() - amount) + amount;
}

// Takes the flags, while the int overload takes the stars; the type of the value passed to
// SetLevelInfo picks between them. A selector that belongs to the other overload matches no branch
// and changes nothing.
void Assign(LevelData& record, LevelInfoType type, bool value) {
    if (type == LevelInfoType::LevelCompletion) {
        record.IsLevelComplete = value;
        ULogger::Log<GameProgressManager>("Total Level Completion in SetLevel");
    } else if (type == LevelInfoType::LevelUnlock) {
        ULogger::Log<GameProgressManager>("UpdateAllGameData Called in forlvelUnlock()");
        record.IsUnlocked = value;
    } else if (type == LevelInfoType::LevelTutorial) {
        ULogger::Log<GameProgressManager>("UpdateAllGameData Called in fortutorial()");
        record.IsTutorialCompleted = value;
    }
}

void Assign(LevelData& record, LevelInfoType type, int value) {
    if (type != LevelInfoType::LevelStar) return;
    ULogger::Log<GameProgressManager>("UpdateAllGameData Called in forstar()");
    // Overwrites without comparing, so a caller that wants to keep the best result must compare
    // before it calls.
    record.StarCount = value;
}

void Add(GameStatistics& totals, GameStatisticType type, int lives) {
    auto& total = totals.TotalEnergyConsumed;
    // A null total stays null: the amount is dropped, and no count is started from zero. Both Add
    // overloads keep to this, and each ignores the selector of the other.
    if (type == GameStatisticType::Energies && total) total = SaturatingAdd(*total, lives);
}

void Add(GameStatistics& totals, GameStatisticType type, std::int64_t hits) {
    auto& total = totals.TotalHitBounceCount;
    if (type == GameStatisticType::Bounces && total) total = SaturatingAdd(*total, hits);
}

/// What one level adds to a completion count.
int CountOf(const LevelData& record, const std::string& level, LevelInfoType type) {
    // A null field throws, which makes GetCompletionCount give no result at all instead of a total
    // that is too low. LevelUnlock has no count, so it leaves the switch and throws too.
    switch (type) {
        case LevelInfoType::LevelCompletion:
            if (!Required(record.IsLevelComplete, "completion flag", level)) return 0;
            ULogger::Log<GameProgressManager>("Level number of level Completion : " + level);
            return 1;
        case LevelInfoType::LevelStar:
            return Required(record.StarCount, "star count", level);
        case LevelInfoType::LevelTutorial:
            return Required(record.IsTutorialCompleted, "tutorial flag", level) ? 1 : 0;
        case LevelInfoType::LevelUnlock:
            break;
    }
    throw std::invalid_argument("Invalid Level Info Type");
}

/// Whether the list's first threshold is within reach.
bool IsStarAchievementKeyPresent(int totalStarCount, const ReportList& list) {
    if (list.empty()) return false;
    // The first key is taken for the lowest threshold, which holds as long as the list is in
    // ascending order. If it isn't a number, the answer is false, and GetNextStarAchievementKey
    // gives no key even when later ones are within reach.
    const std::string& key = list.begin()->first;
    const auto threshold = AsNumber(key);
    if (!threshold) Report(fmt::format("The achievement key '{}' is not a number", key));
    return threshold && *threshold <= totalStarCount;
}

/// The id to report again, if the entry was granted and never confirmed.
std::optional<std::string> PendingId(const std::string& key, const std::optional<PlatformReport>& entry,
                                     AchievementType type) {
    if (!entry || !entry->Google) {
        Report(
            fmt::format("The Value is Null for {0} Key in {1} Dictionary in ReportPendingAchievementsAsync() method in "
                        "GameProgressManager",
                        key, InfoOf(type).name));
        return std::nullopt;
    }
    // The reported flag is read only for a granted entry, as the first test ends the condition
    // otherwise. A null flag throws and so ends the walk over the whole list, whereas a missing
    // games-service part or id skips just this entry.
    if (!RequiredFlag(entry, GoogleReporter::IsAchived, key) || RequiredFlag(entry, GoogleReporter::IsReported, key)) {
        return std::nullopt;
    }
    const std::optional<std::string>& id = entry->Google->AchievementId;
    if (!id || id->empty()) {
        Report(
            fmt::format("Achievement ID is null or empty for key '{}' in ReportPendingAchievementsAsync() method in "
                        "GameProgressManager.",
                        key));
        return std::nullopt;
    }
    return id;
}

}  // namespace

template <LevelInfoValue T>
T GameProgressManager::GetLevelInfo(const std::string& level, LevelInfoType type) const {
    StoredDocument document(_loaded);
    LevelList* levels = document.Levels();
    if (!levels) return {};
    // Contains is asked before Find because the two gaps are treated differently: an unknown level
    // throws, while a known level with a null record gives the default value, as a missing
    // document does.
    if (!levels->Contains(level))
        throw std::out_of_range(fmt::format("The progress document has no level '{}'", level));
    const LevelData* record = levels->Find(level);
    if (!record) return {};
    switch (type) {
        case LevelInfoType::LevelCompletion:
            return record->IsLevelComplete.value_or(false);
        case LevelInfoType::LevelUnlock:
            return record->IsUnlocked.value_or(false);
        case LevelInfoType::LevelTutorial:
            return record->IsTutorialCompleted.value_or(false);
        case LevelInfoType::LevelStar:
            // The switch is compiled for both types, hence the cast. Read as a bool, 3 stars give
            // true and 0 gives false, so the count itself has to be asked for as an int.
            return static_cast<T>(record->StarCount.value_or(0));
    }
    return {};
}

template <LevelInfoValue T>
void GameProgressManager::SetLevelInfo(T value, const std::string& level, LevelInfoType type) {
    StoredDocument document(_loaded);
    LevelList* levels = document.Levels();
    if (!levels) return;
    if (!levels->Contains(level))
        return Report("Level key is not present in level data Dictionary in Game Data Manger");
    LevelData* record = levels->Find(level);
    if (!record) return Report("Value Null Exception in gameData Manager");
    // The record lies in the cached document, so this change is visible to later operations at
    // once. A value of the wrong kind, such as an int with LevelUnlock, leaves the record alone,
    // yet the document is still written back.
    Assign(*record, type, value);
    document.UpdateGameDataToPrefs();
}

std::optional<int> GameProgressManager::GetCompletionCount(LevelInfoType levelInfo) const {
    ULogger::Log("Level number of level Completion in game data manager");
    StoredDocument document(_loaded);
    const LevelList* levels = document.Levels();
    if (!levels) {
        Report("Level Data Dictionary is null in GameData Manager Class");
        return std::nullopt;
    }
    try {
        int count = 0;
        for (const auto& [level, record] : *levels) {
            // A null record adds nothing, unlike a null field inside a record, which throws. Star
            // counts of 3, 2 and 0 give 5; completion flags of true, true and false give 2.
            if (record) count = SaturatingAdd(count, CountOf(*record, level, levelInfo));
        }
        return count;
    } catch (const std::exception& error) {
        Report(fmt::format("{0} : Error occured in Get total Level Completion method in GameData Manager Class",
                           error.what()));
        return std::nullopt;
    }
}

template <StatisticValue T>
T GameProgressManager::GetGameStatistics(GameStatisticType type) const {
    StoredDocument document(_loaded);
    const GameStatistics* totals = document.Statistics();
    if (!totals) return 0;
    // Held in 64 bits, so that both totals pass through the same range check. A hit total of
    // 3000000000 read as an int doesn't fit, so it is reported and given as 0 instead of being cut
    // down to a wrong number.
    std::optional<std::int64_t> total = totals->TotalHitBounceCount;
    if (type == GameStatisticType::Energies) total = totals->TotalEnergyConsumed;
    if (total && std::in_range<T>(*total)) return static_cast<T>(*total);
    Report("A lifetime total of the progress document is null or out of range");
    return 0;
}

template <StatisticValue T>
void GameProgressManager::SetGameStatistics(T value, GameStatisticType type) {
    StoredDocument document(_loaded);
    GameStatistics* totals = document.Statistics();
    if (!totals) return;
    // The value is an amount and not the new total: with 20 lives stored, a value of 4 leaves 24.
    // Calling this twice for one event counts it twice.
    Add(*totals, type, value);
    document.UpdateGameDataToPrefs();
}

std::optional<std::string> GameProgressManager::GetLeaderBoardId(const std::string& key) const {
    StoredDocument document(_loaded);
    GameStatistics* totals = document.Statistics();
    if (!totals || !totals->Leaderboards) return std::nullopt;
    // Leaderboard entries have the same shape as achievement entries, so GoogleOf serves both;
    // here the LeaderboardId is read. A null entry gives no id and isn't reported.
    const GoogleReport* google = GoogleOf(totals->Leaderboards->Find(key));
    return google ? google->LeaderboardId : std::nullopt;
}

bool GameProgressManager::IsKeyPresentInAchievementReport(const std::string& key, AchievementType type) const {
    if (key.empty()) {
        Report("Key is null or empty in IsKeyPresentInAchievementReport() method in GameDataManager");
        return false;
    }
    StoredDocument document(_loaded);
    ReportList* list = document.GetAchievementReportDictionary(type);
    // Looks at the key alone. An entry that is there but null counts as present, so a caller must
    // still be ready for GetAchievementId to give nothing.
    return list && list->Contains(key);
}

std::optional<std::string> GameProgressManager::GetAchievementId(const std::string& key, AchievementType type) const {
    if (key.empty()) {
        Report(fmt::format(
            "Key might be null or empty {0} for this {1} Type in GetAchievementId() method in GameData Manager Class ",
            key, InfoOf(type).name));
        return std::nullopt;
    }
    StoredDocument document(_loaded);
    ReportList* list = document.GetAchievementReportDictionary(type);
    if (!list || list->empty()) {
        Report("reportDictionary is null on GetAchievementId() method in GameData Manager Class");
        return std::nullopt;
    }
    const GoogleReport* google = GoogleOf(list->Find(key));
    return google ? google->AchievementId : std::nullopt;
}

std::optional<std::string> GameProgressManager::GetNextStarAchievementKey(int totalStarCount,
                                                                          AchievementType type) const {
    StoredDocument document(_loaded);
    const ReportList* list = document.GetAchievementReportDictionary(type);
    if (!list || !IsStarAchievementKeyPresent(totalStarCount, *list)) return std::nullopt;
    try {
        // Needs ascending order, since the first threshold above the total ends the search. With
        // keys 10, 20 and 30, a total of 25 and 10 already granted, 10 is passed over and 20
        // returned. The granted flag decides and not the reported one, so an unconfirmed
        // achievement isn't offered twice. A null flag on the way throws and ends the search
        // without a key.
        for (const auto& [key, entry] : *list) {
            const auto threshold = AsNumber(key);
            if (!threshold) continue;
            if (*threshold > totalStarCount) break;
            if (!RequiredFlag(entry, GoogleReporter::IsAchived, key)) return key;
        }
    } catch (const std::exception& error) {
        Report(error.what());
    }
    return std::nullopt;
}

std::optional<std::vector<int>> GameProgressManager::GetEnergyThresholds() const {
    StoredDocument document(_loaded);
    const ReportList* list = document.GetAchievementReportDictionary(AchievementType::Energy);
    // No list gives nullopt, while a list without a numeric key gives an empty vector, so a caller
    // can tell the two apart. The numbers keep the order of the list; nothing sorts them here.
    if (!list) return std::nullopt;
    std::vector<int> thresholds;
    for (const auto& [key, entry] : *list) {
        if (const auto threshold = AsNumber(key)) thresholds.push_back(*threshold);
    }
    return thresholds;
}

std::optional<bool> GameProgressManager::GetGoogleAchievementReport(const std::string& key, AchievementType type,
                                                                    GoogleReporter reporter) const {
    StoredDocument document(_loaded);
    ReportList* list = document.GetAchievementReportDictionary(type);
    if (!list) return std::nullopt;
    std::optional<bool> flag;
    if (list->Contains(key)) {
        // The subscript is used only after Contains has found the key. If RequiredFlag throws, the
        // assignment doesn't happen and the flag stays empty, which keeps an unknown state apart
        // from false.
        ReportFailure([&] { flag = RequiredFlag((*list)[key], reporter, key); });
    } else {
        Report("Key not Found Exception in gameData manager class");
    }
    return flag;
}

void GameProgressManager::SetGoogleAchievementReported(const std::string& achievementsId, const std::string& key,
                                                       AchievementType type, GoogleReporter reporter) {
    StoredDocument document(_loaded);
    ReportList* list = document.GetAchievementReportDictionary(type);
    if (!list || !list->Contains(key)) {
        ULogger::Log(list ? "achievementReportDictionary  does not contains key"
                          : "achievementReportDictionary  is null ");
        return;
    }
    GoogleReport* google = GoogleOf(list->Find(key));
    if (!google) return Report("Key not found Exception");

    // Granting ignores the id, but a confirmation must name the id that the entry holds; a null id
    // matches none. The two flags are set independently, and an entry that has the first without
    // the second is what PendingId picks out for another report.
    if (reporter == GoogleReporter::IsAchived) {
        google->IsAchieved = true;
    } else if (google->AchievementId == achievementsId) {
        google->IsReported = true;
    } else {
        ULogger::Log("achievementReportDictionary  does not match achievement Id");
        return;
    }
    document.UpdateGameDataToPrefs();
}

engine::Routine GameProgressManager::ReportPendingAchievementsAsync(AchievementType type, Reporter reporter) const {
    // The walk goes over the list as it is now, whatever the reporter changes.
    std::optional<ReportList> list;
    {
        // The block ends the StoredDocument before the first wait, so no pointer into the document
        // is held across frames, in which other operations may change it or read it anew. The copy
        // also freezes the flags: an entry confirmed during the walk is still handed to the
        // reporter.
        StoredDocument document(_loaded);
        if (const ReportList* stored = document.GetAchievementReportDictionary(type)) list = *stored;
    }
    if (!list) {
        Report(fmt::format(
            "The ReportAchievement is Null for {0} Achievement Type ReportPendingAchievementsAsync() method in "
            "GameProgressManager",
            InfoOf(type).name));
        co_return;
    }
    // The loop is inside the try block, so an exception from PendingId or the reporter ends this
    // list. It doesn't reach the awaiting routine, which can go on to the next list.
    try {
        for (const auto& [key, entry] : *list) {
            const auto id = PendingId(key, entry, type);
            if (!id) continue;
            // Waits after the check, so entries with nothing to report cost no frame.
            co_await engine::NextFrame{};
            reporter(*id, key, type);
        }
    } catch (const std::exception& error) {
        Report(
            fmt::format("{0} : Null expection Found in ReportPendingAchievementsAsync() method in GameProgressManager ",
                        error.what()));
    }
}

// The template bodies are in this source file, so other files can link only to the instantiations
// named here. A type added to LevelInfoValue or StatisticValue needs its own lines, and also an
// Assign or Add overload that suits it.
template bool GameProgressManager::GetLevelInfo<bool>(const std::string&, LevelInfoType) const;
template int GameProgressManager::GetLevelInfo<int>(const std::string&, LevelInfoType) const;
template void GameProgressManager::SetLevelInfo<bool>(bool, const std::string&, LevelInfoType);
template void GameProgressManager::SetLevelInfo<int>(int, const std::string&, LevelInfoType);
template int GameProgressManager::GetGameStatistics<int>(GameStatisticType) const;
template std::int64_t GameProgressManager::GetGameStatistics<std::int64_t>(GameStatisticType) const;
template void GameProgressManager::SetGameStatistics<int>(int, GameStatisticType);
template void GameProgressManager::SetGameStatistics<std::int64_t>(std::int64_t, GameStatisticType);

}  // namespace game
