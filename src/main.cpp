/*
 * Starts the desktop game with levels from the assets' "levels" folder and the built-in remote
 * values.
 */
#include "desktop/run.h"
#include "scenes/build_list.h"

int main(int argc, char** argv) {
    const auto buildList = [](const std::filesystem::path& assets) {
        return scenes::BuildList(scenes::LevelsInFolder(assets / "levels"));
    };
    return desktop::Run({argv, argv + argc}, {buildList, scenes::BuiltInRemoteValues});
}
