#pragma once

#include <filesystem>
#include <memory>

#include "desktop/files.h"

namespace desktop {

/// The folder that the game saves in, held against a second game for as long as this exists.
class DataFolder {
public:
    /// Makes the folder if need be, and locks it on `disk`. Throws when it can't be written, or is in use.
    explicit DataFolder(const std::filesystem::path& path, Disk& disk = Disk::Real());

    /// The game's folder among the user's XDG data.
    static std::filesystem::path Default();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
    std::unique_ptr<OpenFile> _lock;
};

/// The assets beside the program, or else where it was installed. Throws when any is missing.
std::filesystem::path FindAssets(const std::filesystem::path& programFolder);

}  // namespace desktop
