/*
 * Supplies the tables that the game starts from: its scenes, and its default remote documents.
 * Each level's scene holds its own copy of the level source and passes it on when that scene is
 * built, so making the list opens no level file.
 */
#include "scenes/build_list.h"

#include <fstream>
#include <sstream>

#include "game/config/default_documents.h"
#include "game/core/constants.h"
#include "scenes/screens.h"

namespace scenes {

using game::Constants;

LevelSource LevelsInFolder(std::filesystem::path folder) {
    return [folder = std::move(folder)](const std::string& levelId) {
        const std::filesystem::path path = folder / (levelId + ".json");
        const std::ifstream file(path);
        if (!file) throw std::runtime_error(path.string() + ": the file can't be read");
        std::ostringstream text;
        // An empty file sets the fail bit of `text`, yet str() still gives an empty string, so it
        // is no error here.
        text << file.rdbuf();
        return std::move(text).str();
    };
}

std::vector<engine::SceneDefinition> BuildList(const LevelSource& levels) {
    std::vector<engine::SceneDefinition> list{
        {"Splash", BuildSplash},
        {Constants::SceneNames::MAIN_MENU_SCENE_NAME, BuildMainMenu},
        {Constants::SceneNames::LEVEL_SELECTION_SCENE_NAME, BuildLevelSelection},
    };
    // Numbers run from 1 to COUNT inclusive, after three fixed scenes, so level 1 sits at index 3.
    // The builder copies `id` and `levels` because it runs after both are out of scope.
    for (int number = 1; number <= Constants::LevelIds::COUNT; ++number) {
        const std::string id = Constants::LevelIds::Of(number);
        list.push_back({id, [id, levels](engine::Object& root) { BuildLevel(root, id, levels); }});
    }
    return list;
}

std::map<std::string, std::string> BuiltInRemoteValues() {
    using Key = Constants::RemoteConfigKey;
    return {
        {Key::GAME_DATA_KEY, game::DefaultRemoteConfigDataJson::RemoteDataJSON()},
        {Key::BOUNCE_INTRO_KEY, game::DefaultBounceIntroDataJson::BounceIntroJson()},
        {Key::ADS_CONFIG_DATA_KEY, game::DefaultAdsConfigDataJson::AdsConfigJson()},
        {Key::MOBILE_NOTIFICATION_LEVEL_KEY,
         game::DefaultValueOfMobileNotificationRequestConfigLevelData::DefaultValue},
        {Key::GOOGLE_PALY_GAMES_AUTH_LEVELS_KEY, game::DefaultValueOfGooglePlayGamesConfigLevelsData::DefaultValue},
    };
}

}  // namespace scenes
