/*
 * Tells the game about the computer it runs on, makes random identifiers and opens addresses in
 * another program. The description is gathered once, when the device is constructed, so later
 * changes to the environment don't show in it. Opening an address starts a child process and
 * returns without waiting for it; its process id is kept so that a later call can collect it.
 */
#include "desktop/linux_device.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "desktop/build_info.h"

namespace desktop {
namespace {

/// "de-AT" for the locale "de_AT.UTF-8". The game speaks English, so that stands in where no language is set.
std::string Culture() {
    // The first variable that is set and not empty decides. "C" or "POSIX" ends the search too, so
    // LC_ALL=C gives "en-US" even where LANG is "de_AT.UTF-8".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || *value == '\0') continue;
        const std::string_view locale = value;
        std::string name(locale.substr(0, locale.find_first_of(".@")));
        if (name == "C" || name == "POSIX") break;
        std::ranges::replace(name, '_', '-');
        return name;
    }
    return "en-US";
}

// A file that can't be read leaves the line empty, which gives "PC" as well.
std::string Model() {
    std::string model;
    std::ifstream file("/sys/class/dmi/id/product_name");
    std::getline(file, model);
    return model.empty() ? "PC" : model;
}

platform::DeviceInfo Describe() {
    utsname system{};
    uname(&system);
    const std::string culture = Culture();
    // "de-AT" gives the region "AT", and a bare "de" gives none.
    const std::size_t hyphen = culture.find('-');
    return {.platformName = "Linux",
            .name = system.nodename,
            .model = Model(),
            .osDescription = fmt::format("{} {} {}", system.sysname, system.release, system.machine),
            .osFamily = "Linux",
            .culture = culture,
            .region = hyphen == std::string::npos ? "" : culture.substr(hyphen + 1),
            .productName = kProductName,
            .version = kVersion,
            .isDebugBuild = kIsDebugBuild};
}

}  // namespace

LinuxDevice::LinuxDevice(platform::Log& log, std::string opener)
    : _log(log), _opener(std::move(opener)), _info(Describe()) {}

std::array<std::uint8_t, 16> LinuxDevice::NewIdentifier() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    // Each draw fills one byte with its low eight bits.
    std::ranges::generate(bytes, [&entropy] { return static_cast<std::uint8_t>(entropy()); });
    return bytes;
}

void LinuxDevice::OpenUrl(std::string_view url) {
    if (url.empty()) return;
    // The opener would take it for an option, and knows no "--" to end them.
    if (url.starts_with('-')) return _log.Write(platform::LogType::Warning, fmt::format("{} is not an address", url));

    // waitpid gives 0 only for a child that is still running. One that has ended is collected by
    // this call, and one that can't be waited for gives -1; both leave the list.
    std::erase_if(_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    // The argument list needs writable text that ends in a null, which a string_view doesn't
    // promise.
    std::string address(url);
    const std::array<char*, 3> arguments{_opener.data(), address.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error instead of setting errno. No shell is involved, so the
    // address reaches the opener as one argument, whatever characters it holds.
    if (const int error = posix_spawnp(&child, _opener.c_str(), nullptr, nullptr, arguments.data(), environ)) {
        return _log.Write(platform::LogType::Warning, fmt::format("cannot open {} with {}: {}", url, _opener,
                                                                  std::generic_category().message(error)));
    }
    _children.push_back(child);
}

void LinuxDevice::ShareText(std::string_view /*chooserTitle*/, std::string_view /*text*/) {
    throw std::runtime_error("The desktop has no share chooser");
}

}  // namespace desktop
