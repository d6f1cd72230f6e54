/*
 * Command-line front end of the screen tour: it saves each screen it is shown twice, as
 * 432/NAME.png and 1080/NAME.png under the given folder, and turns any standard exception into a
 * message and a failure code.
 */
#include <fmt/core.h>

#include <cstdlib>
#include <filesystem>

#include "screens/tour.h"

/// Renders every screen at the usual window's size and at the canvas's own.
int main(int argc, char** argv) {
    // A leading dash means an option such as --help, which must not become a folder name.
    if (argc != 2 || argv[1][0] == '-') {
        fmt::print(stderr, "usage: mire-screens FOLDER\nRenders every screen, panel, theme and skin into FOLDER.\n");
        return EXIT_FAILURE;
    }
    try {
        const std::filesystem::path folder = argv[1];
        screens::Tour([&folder](const std::string& name, support::Player& player) {
            for (const int width : {432, 1080}) {
                std::filesystem::create_directories(folder / std::to_string(width));
                player.SavePng(folder / std::to_string(width) / (name + ".png"), width);
            }
        });
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "mire-screens: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
