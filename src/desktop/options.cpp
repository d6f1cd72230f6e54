/*
 * Turns the command line into `Options` with CLI11, whose exceptions become either an empty
 * result, for help and version, or `std::invalid_argument`.
 */
#include "desktop/options.h"

#include <CLI/CLI.hpp>
#include <map>
#include <stdexcept>
#include <string>

#include "desktop/build_info.h"

namespace desktop {

std::optional<Options> ParseOptions(std::span<const char* const> arguments, std::ostream& out) {
    // Serves both the check of `--network` and the conversion after parsing, so a mode added here
    // is accepted and understood.
    const std::map<std::string, NetworkMode> modes{
        {"on", NetworkMode::On}, {"off", NetworkMode::Off}, {"system", NetworkMode::System}};
    Options options;
    std::string network = "on";

    CLI::App parser("Fling a ghost through the marsh to its lantern. The mouse is your finger and Esc goes back.",
                    kProgramName);
    // The path is set only when its option is given, so an absent option stays empty. The callback
    // writes straight into `options`, which therefore has to outlive the parsing.
    const auto addPath = [&parser](const char* name, std::optional<std::filesystem::path>& path, const char* help) {
        return parser.add_option_function<std::string>(
            name, [&path](const std::string& text) { path = text; }, help);
    };
    parser.set_version_flag("--version", std::string(kProductName) + " " + kVersion);
    addPath("--data-dir", options.dataFolder, "Where to save (default: mire-lantern in your XDG data folder)")
        ->type_name("DIR");
    addPath("--remote-config", options.remoteConfig, "A JSON file that stands in for the built-in configuration")
        ->type_name("FILE");
    parser.add_option("--network", network, "Whether the game is online; system follows this machine (default: on)")
        ->check(CLI::IsMember(modes).description(""))
        ->type_name("on|off|system");

    try {
        parser.parse(static_cast<int>(arguments.size()), arguments.data());
    } catch (const CLI::Success& request) {
        // CLI11 reports help and version by throwing `Success`, which derives from `ParseError`
        // and so has to be caught first.
        parser.exit(request, out);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw std::invalid_argument(std::string(error.what()) + " (see --help)");
    }
    // Can't miss: the text is either the default `on` or has passed the check against the same
    // map.
    options.network = modes.at(network);
    return options;
}

}  // namespace desktop
