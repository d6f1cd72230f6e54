#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>

#include "desktop/machine_network.h"

namespace desktop {

struct Options {
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::filesystem::path> remoteConfig;
    NetworkMode network = NetworkMode::On;
};

/// Reads a command line, the program's name first. None when it asked for the help or the version, which is then
/// written to `out`. Throws `std::invalid_argument` when it is wrong.
std::optional<Options> ParseOptions(std::span<const char* const> arguments, std::ostream& out);

}  // namespace desktop
