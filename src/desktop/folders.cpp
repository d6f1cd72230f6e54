/*
 * Settles which folder the game saves in and which it reads its assets from, and throws when
 * either can't be used. DataFolder::Default only names a path. The constructor then creates that
 * folder, checks it and takes the lock inside it.
 */
#include "desktop/folders.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "desktop/build_info.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// Lists every other asset. The build writes it.
constexpr const char* kManifest = "manifest.txt";

fs::path MakeWritable(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // create_directories reports no error for a folder that exists but is read-only, so the rights
    // to write and enter are asked for separately.
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0) error.assign(errno, std::generic_category());
    if (error) throw std::system_error(error, "cannot write to the data folder " + folder.string());
    return fs::absolute(folder);
}

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

// _path is declared before _lock and so is set first, which the lock's own path relies on. A lock
// file left by an earlier run is simply opened again.
DataFolder::DataFolder(const fs::path& path, Disk& disk)
    : _path(MakeWritable(path)), _lock(disk.Open(_path / "lock", O_RDWR | O_CREAT)) {
    if (!_lock->TryLock())
        throw std::runtime_error("another game is already running on the data folder " + path.string());
}

fs::path DataFolder::Default() {
    // An unset or relative XDG_DATA_HOME is passed over for HOME.
    if (const fs::path data = FromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / kProgramName;
    const fs::path home = FromEnvironment("HOME");
    if (home.empty()) throw std::runtime_error("HOME is not set: name a data folder with --data-dir");
    return home / ".local/share" / kProgramName;
}

fs::path FindAssets(const fs::path& programFolder) {
    const fs::path beside = programFolder / "assets";
    const fs::path installed = (programFolder / kInstalledAssets).lexically_normal();
    // The manifest alone picks the folder: if an asset it lists is missing there, the loop below
    // throws without trying the other folder.
    fs::path folder = fs::exists(beside / kManifest) ? beside : installed;
    if (!fs::exists(folder / kManifest)) {
        throw std::runtime_error("missing assets: found them neither in " + beside.string() + " nor in " +
                                 installed.string());
    }
    std::istringstream manifest(ReadFile(folder / kManifest));
    for (std::string name; std::getline(manifest, name);) {
        if (!fs::exists(folder / name)) throw std::runtime_error("missing asset " + (folder / name).string());
    }
    return folder;
}

}  // namespace desktop
