/*
 * Keeps one player's achievements and scores in a preferences store and answers a games service's
 * calls from it. The valid ids are read once, at construction; a report for another id, or one
 * made offline or before signing in, is refused. An accepted report raises the stored value if the
 * new one is better, saves the profile and passes on the outcome of that save through `Answer`.
 * Sign-in queues its callers behind one dialog, and the agreement kept in the profile lets
 * `Activate` sign in later without asking.
 */
#include "desktop/local_games.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "desktop/files.h"
#include "desktop/json.h"
#include "desktop/system_style.h"
#include "engine/app.h"

namespace desktop {
namespace {

using engine::App;
using platform::SignInStatus;

// Beside this key, the profile holds a percentage under each achievement's id and a score under each board's.
constexpr std::string_view kAgreedKey = "agreed";
constexpr float kComplete = 100;

// A missing field, or one that isn't text, throws a `Json::exception`, which the constructor turns
// into its own error.
std::vector<GamesEntry> ReadEntries(const Json& list) {
    std::vector<GamesEntry> entries;
    for (const Json& entry : list) {
        const auto text = [&entry](const char* name) { return entry.at(name).get<std::string>(); };
        entries.push_back({text("id"), text("name"), text("description")});
    }
    return entries;
}

// Null for an unknown id. The pointer leads into `entries` and holds while that list is unchanged;
// the two lists here are filled in the constructor and then left alone.
const GamesEntry* Find(const std::vector<GamesEntry>& entries, std::string_view id) {
    const auto found = std::ranges::find(entries, id, &GamesEntry::id);
    return found == entries.end() ? nullptr : &*found;
}

}  // namespace

LocalGames::LocalGames(const std::filesystem::path& configFile, platform::Preferences& profile,
                       const platform::Network& network, platform::Log& log)
    : _profile(profile), _network(network), _log(log) {
    try {
        // Text that yields no object becomes an empty one, so that `at` throws below and it ends
        // in the same error as a missing list.
        const Json config = ParseObject(ReadFile(configFile)).value_or(Json::object());
        _achievements = ReadEntries(config.at("achievements"));
        _leaderboards = ReadEntries(config.at("leaderboards"));
    } catch (const Json::exception&) {
        throw std::runtime_error("damaged asset " + configFile.string());
    }
}

void LocalGames::Activate() {
    if (_network.IsReachable() && _profile.GetInt(kAgreedKey, 0) != 0) _signedIn = true;
}

void LocalGames::SignIn(std::function<void(SignInStatus)> done) {
    _awaitingSignIn.push_back(std::move(done));
    // The first caller starts the sign-in. Those who come before it is answered just join the list
    // and get the same status.
    if (_awaitingSignIn.size() > 1) return;
    Activate();
    // No dialog when the stored agreement was enough, nor when offline. The status is settled
    // here, and the post only delivers it.
    if (IsAvailable() || !_network.IsReachable()) {
        const SignInStatus status = IsAvailable() ? SignInStatus::Success : SignInStatus::InternalError;
        return App::Current().Post([this, status] { FinishSignIn(status); });
    }
    // Refusing and going back store nothing, so the next `SignIn` asks again.
    const auto cancel = [this] { FinishSignIn(SignInStatus::Canceled); };
    style::Ask({.name = "SignIn",
                .icon = "profile",
                .title = "Sign in for achievements?",
                .body = "This is a local profile. It keeps your achievements and scores on this computer, and needs no "
                        "account.",
                .accept = {"Accept", "Sign in", [this] { Agree(); }},
                .refuse = {"Cancel", "Cancel", cancel},
                .onBack = cancel});
}

void LocalGames::Agree() {
    // Checked once more, because the network may have gone while the dialog was up.
    if (!_network.IsReachable()) return FinishSignIn(SignInStatus::InternalError);
    _profile.SetInt(kAgreedKey, 1);
    Save([this](bool saved) {
        _signedIn = saved;
        // Without this, `Activate` could later sign in on an agreement that the player was told
        // had failed.
        if (!saved) _profile.DeleteKey(kAgreedKey);
        FinishSignIn(saved ? SignInStatus::Success : SignInStatus::InternalError);
    });
}

void LocalGames::FinishSignIn(SignInStatus status) {
    // The list is emptied before anyone is called, so a callback that calls `SignIn` again starts
    // a new request instead of changing the list being walked.
    for (const auto& done : std::exchange(_awaitingSignIn, {})) App::Current().Guard([&] { done(status); });
}

void LocalGames::ReportProgress(std::string_view achievementId, double percent, Completion done) {
    const bool accepted = IsAvailable() && Find(_achievements, achievementId);
    if (!accepted) return Answer(achievementId, false, std::move(done));
    // Progress never goes down, and is capped on storing: with 40 stored, a report of 30 changes
    // nothing and one of 120 stores 100.
    if (percent > _profile.GetFloat(achievementId, 0)) {
        _profile.SetFloat(achievementId, static_cast<float>(std::min<double>(percent, kComplete)));
    }
    // Saves even when the value didn't change, since success means a saved profile. The id is
    // copied because the caller's text may be gone by the time the save ends.
    Save([this, id = std::string(achievementId), done = std::move(done)](bool saved) mutable {
        Answer(id, saved, std::move(done));
    });
}

void LocalGames::ReportScore(std::int64_t score, std::string_view leaderboardId, Completion done) {
    const bool accepted = IsAvailable() && Find(_leaderboards, leaderboardId);
    if (!accepted) return Answer(leaderboardId, false, std::move(done));
    // As text, because a score may not fit an int.
    if (score > Score(leaderboardId)) _profile.SetString(leaderboardId, std::to_string(score));
    Save([this, id = std::string(leaderboardId), done = std::move(done)](bool saved) mutable {
        Answer(id, saved, std::move(done));
    });
}

void LocalGames::ShowAchievements() {
    if (!IsAvailable()) return;
    std::vector<AchievementRow> rows;
    rows.reserve(_achievements.size());
    // The stored percentage has to reach the full 100: 99.5 still shows as not achieved.
    for (const GamesEntry& entry : _achievements) rows.push_back({entry, _profile.GetFloat(entry.id, 0) >= kComplete});
    ShowAchievementsScreen(std::move(rows));
}

void LocalGames::ShowLeaderboard(std::string_view leaderboardId) {
    const GamesEntry* board = Find(_leaderboards, leaderboardId);
    if (board && IsAvailable()) ShowLeaderboardScreen(*board, Score(leaderboardId));
}

// None when the stored text is empty, isn't a number or doesn't fit 64 bits. `ReportScore` builds
// on that: any number compares greater than an empty optional, so a first score of 0 or -5 is
// stored too.
std::optional<std::int64_t> LocalGames::Score(std::string_view leaderboardId) const {
    const std::string text = _profile.GetString(leaderboardId, "");
    std::int64_t score = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), score).ec != std::errc{}) return std::nullopt;
    return score;
}

void LocalGames::Save(std::function<void(bool saved)> done) {
    try {
        _profile.FlushThen(std::move(done));
    } catch (const std::exception& error) {
        _log.Write(platform::LogType::Warning, error.what());
    }
}

void LocalGames::Answer(std::string_view id, bool succeeded, Completion done) {
    if (_debugLog) {
        _log.Write(platform::LogType::Log, fmt::format("Games service: {} {}", id, succeeded ? "recorded" : "refused"));
    }
    // Posted rather than called here, so that a refusal, too, doesn't run the callback inside the
    // report call. A caller may pass no callback.
    if (done) App::Current().Post([done = std::move(done), succeeded] { done(succeeded); });
}

}  // namespace desktop
