/*
 * Resolves level names to numbers, loads a level with its configured limits, and puts a solution
 * into a level's text without reformatting the rest. The number is the key throughout: it gives
 * the id, and through that the file name and the configuration record. Loading from a folder only
 * fetches the text and then goes the same way as a text given directly.
 */
#include "levels/level.h"

#include <fmt/core.h>

#include <algorithm>
#include <regex>
#include <set>

#include "game/config/remote_config_manager.h"
#include "game/core/constants.h"
#include "scenes/build_list.h"
#include "support/rig.h"

namespace authoring {
namespace {

using LevelIds = game::Constants::LevelIds;

// Names are compared as text, so "7" is found but "07" isn't. A name that matches no level throws.
int NumberOf(const std::string& name) {
    for (int number = 1; number <= LevelIds::COUNT; ++number) {
        if (name == LevelIds::Of(number) || name == std::to_string(number)) return number;
    }
    throw std::invalid_argument("There is no level \"" + name + "\"");
}

}  // namespace

Level Level::FromText(int number, std::string text) {
    Level level{number, LevelIds::Of(number), std::move(text)};
    level.file = scenes::ParseLevel(level.text, level.id + ".json");
    const support::Rig rig([](engine::Object&) {});
    using game::config::LevelData;
    // A level without a record, or a record without one of these values, gets the defaults. The
    // rig above lives until the lookup is done.
    const LevelData record = game::RemoteConfigManager::Instance().GetLevelData(level.id).value_or(LevelData{});
    level.budget = record.BounceCount.value_or(LevelData::kDefaultBounceCount);
    level.allowanceSeconds = record.LevelDurationInSeconds.value_or(LevelData::kDefaultLevelDurationInSeconds);
    return level;
}

Level Level::Load(int number, const std::filesystem::path& folder) {
    return FromText(number, scenes::LevelsInFolder(folder)(LevelIds::Of(number)));
}

bool Level::HasMovingParts() const {
    return std::ranges::any_of(file.obstacles, [](const auto& obstacle) {
        return obstacle.kind == scenes::ObstacleKind::Mover || obstacle.kind == scenes::ObstacleKind::Rotator;
    });
}

std::filesystem::path LevelPath(int number, const std::filesystem::path& folder) {
    return folder / (LevelIds::Of(number) + ".json");
}

std::vector<int> SelectLevels(const std::vector<std::string>& names) {
    if (names.empty()) return SelectLevels({fmt::format("1-{}", LevelIds::COUNT)});
    std::set<int> numbers;
    for (const std::string& name : names) {
        const std::size_t dash = name.find('-');
        // Without a dash the whole name is one level. The ends may come in either order, and the
        // set drops repeats: "4-2" and "3" give 2, 3, 4.
        const int first = NumberOf(name.substr(0, dash));
        const int last = dash == std::string::npos ? first : NumberOf(name.substr(dash + 1));
        for (int number = std::min(first, last); number <= std::max(first, last); ++number) numbers.insert(number);
    }
    return {numbers.begin(), numbers.end()};
}

std::string WithSolution(std::string text, const Shot& solution) {
    const std::string record = fmt::format(R"({{"degrees": {:g}, "pull": {:g}, "wait": {:g}}})", solution.degrees,
                                           solution.pull, solution.wait);
    // Inside a JSON string the quotes would be escaped, so this can only be the field.
    if (std::smatch old; std::regex_search(text, old, std::regex(R"("solution"\s*:\s*(\{[^}]*\}))"))) {
        return text.replace(static_cast<std::size_t>(old.position(1)), static_cast<std::size_t>(old.length(1)), record);
    }
    // Steps back over the blank space before the last brace, so that the comma lands directly
    // behind the last value.
    const std::size_t lastValueEnd = text.find_last_not_of(" \t\r\n", text.rfind('}') - 1) + 1;
    return text.insert(lastValueEnd, ",\n  \"solution\": " + record);
}

}  // namespace authoring
