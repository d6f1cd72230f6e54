#pragma once

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "game/core/analytics.h"
#include "game/progress/progress_document.h"
#include "support/rig.h"

namespace support {

using Json = nlohmann::ordered_json;

inline constexpr auto kProgressKey = "allGameData";

inline Json BuiltInProgress() {
    return Json::parse(game::progress::DefaultGameData::AllDefaultGameValue());
}

/// A running app with its back end up and its player signed in. Paths are JSON pointers below "V1".
class ProgressTest : public testing::Test, public Rig {
protected:
    ProgressTest() : Rig([](engine::Object&) {}) {
        engine::PerApp<game::BackendState>().isInitialized = true;
        games.agreed = games.signedIn = true;
    }

    /// Changes one value of the stored document, which starts as the built-in one.
    void Store(const std::string& path, const Json& value) {
        Json document = preferences.HasKey(kProgressKey) ? Json::parse(StoredText()) : BuiltInProgress();
        document[Json::json_pointer("/V1" + path)] = value;
        preferences.SetString(kProgressKey, document.dump());
    }

    std::string StoredText() const { return preferences.GetString(kProgressKey, ""); }

    /// What a restart would find.
    Json Flushed(const std::string& path) const {
        return Json::parse(std::get<std::string>(preferences.flushed.at(kProgressKey)))
            .at(Json::json_pointer("/V1" + path));
    }

    std::vector<std::string> TakeReports() { return std::exchange(backend.reports, {}); }

    /// The achievements sent since the last call, after the service has answered.
    std::vector<std::string> TakeUnlocked() {
        Frames(2);
        return std::exchange(games.unlocked, {});
    }
};

}  // namespace support
