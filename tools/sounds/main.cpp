/*
 * Renders the effects and then the music into the folder named by the sole argument. It exits with
 * 2 on wrong usage and 1 when an exception ends the run.
 */
#include <exception>
#include <filesystem>
#include <iostream>

#include "sounds/effects.h"
#include "sounds/music.h"
#include "sounds/wav.h"

int main(int argc, char** argv) {
    // A leading dash is taken for an option, so `--help` does not create a folder.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: mire-sounds DIR\nSynthesises the game's effects and music as WAV files in DIR.\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        for (const sounds::Clip& clip : sounds::Effects()) sounds::WriteWav(clip, folder);
        sounds::WriteWav(sounds::Music(), folder);
    } catch (const std::exception& error) {
        std::cerr << "mire-sounds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
