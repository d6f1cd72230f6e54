/*
 * Turns system calls on files into methods that throw with the path in the message, and lets a
 * subclass act before each step. SystemDisk opens File objects, and links, renames and removes by
 * path. WatchedDisk wraps another Disk: its own calls and those on the files it opens go through
 * Watch, which calls Before and then the disk beneath. ReadIfAny works on a given disk, while
 * ReadFile goes straight to the system.
 */
#include "desktop/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::error_code& error, const fs::path& path) {
    throw std::system_error(error, "cannot write " + path.string());
}

class SystemDisk final : public Disk {
public:
    std::unique_ptr<OpenFile> Open(const fs::path& path, int flags) override {
        return std::make_unique<File>(path, flags);
    }

    void Link(const fs::path& file, const fs::path& duplicate) override {
        std::error_code error;
        fs::create_hard_link(file, duplicate, error);
        // A taken name must stay an error, so the copy is tried for other failures alone, and its
        // result replaces the link's.
        if (error && error != std::errc::file_exists) fs::copy_file(file, duplicate, error);
        if (error) Fail(error, duplicate);
    }

    void Rename(const fs::path& from, const fs::path& to) override {
        std::error_code error;
        fs::rename(from, to, error);
        if (error) Fail(error, to);
    }

    void Remove(const fs::path& file) override {
        std::error_code error;
        fs::remove(file, error);
        if (error) Fail(error, file);
    }
};

}  // namespace

// Relies on _path being declared before _descriptor, since open reads the path from the member.
// When open fails, the destructor doesn't run, and there is no descriptor to close.
File::File(fs::path path, int flags)
    : _path(std::move(path)), _descriptor(open(_path.c_str(), flags | O_CLOEXEC, DEFFILEMODE)) {
    if (_descriptor < 0) Fail((flags & O_ACCMODE) == O_RDONLY ? "read" : "write");
}

File::~File() {
    close(_descriptor);
}

std::string File::ReadAll() {
    struct stat status {};
    if (fstat(_descriptor, &status) != 0) Fail("read");
    if (!S_ISREG(status.st_mode)) {
        // A successful fstat sets no errno, so it is given here what Fail will report.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        Fail("read");
    }
    std::string text;
    std::array<char, 16384> block{};
    // Zero ends the loop, while -1 enters it and fails. A file of 40000 bytes typically comes as
    // 16384, 16384 and 7232, then 0.
    while (const ssize_t count = read(_descriptor, block.data(), block.size())) {
        if (count < 0) Fail("read");
        text.append(block.data(), static_cast<std::size_t>(count));
    }
    return text;
}

std::uintmax_t File::Size() {
    struct stat status {};
    if (fstat(_descriptor, &status) != 0) Fail("read");
    return static_cast<std::uintmax_t>(status.st_size);
}

bool File::EndsALine(std::uintmax_t size) {
    if (size == 0) return true;
    char last = 0;
    if (pread(_descriptor, &last, 1, static_cast<off_t>(size - 1)) != 1) Fail("read");
    return last == '\n';
}

void File::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
        if (count < 0) Fail("write");
        // The system may take fewer bytes than asked: if it takes 4 of 10, the next round writes
        // the other 6.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

void File::Truncate(std::uintmax_t size) {
    if (ftruncate(_descriptor, static_cast<off_t>(size)) != 0) Fail("write");
}

void File::Sync() {
    // Some file systems can't sync a folder, and say so with EINVAL.
    if (fsync(_descriptor) != 0 && errno != EINVAL) Fail("write");
}

bool File::TryLock() {
    if (flock(_descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) Fail("lock");
    return false;
}

void File::Fail(std::string_view action) const {
    // Copied first, as building the message may change errno. For the same reason, callers must
    // come here right after the call that failed.
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, _path.string()));
}

Disk& Disk::Real() {
    static SystemDisk real;
    return real;
}

// When Before throws, `take` is not called, and the disk beneath is left untouched. The return
// type is deduced, so this body must stand above its uses.
template <class Take>
auto WatchedDisk::Watch(DiskStep step, const fs::path& path, const Take& take) {
    Before(step, path);
    return take();
}

/// A file open on the disk beneath, whose every step is watched.
class WatchedDisk::Watched final : public OpenFile {
public:
    // Keeps a reference to the disk that opened it, so that disk must outlive the file. A disk
    // that begins to refuse thereby also stops files opened earlier.
    Watched(WatchedDisk& disk, fs::path path, std::unique_ptr<OpenFile> file)
        : _disk(disk), _path(std::move(path)), _file(std::move(file)) {}

    std::string ReadAll() override {
        return _disk.Watch(DiskStep::kRead, _path, [&] { return _file->ReadAll(); });
    }
    std::uintmax_t Size() override {
        return _disk.Watch(DiskStep::kRead, _path, [&] { return _file->Size(); });
    }
    bool EndsALine(std::uintmax_t size) override {
        return _disk.Watch(DiskStep::kRead, _path, [&] { return _file->EndsALine(size); });
    }
    void Write(std::string_view bytes) override {
        _disk.Watch(DiskStep::kWrite, _path, [&] { _file->Write(bytes); });
    }
    void Truncate(std::uintmax_t size) override {
        _disk.Watch(DiskStep::kWrite, _path, [&] { _file->Truncate(size); });
    }
    void Sync() override {
        _disk.Watch(DiskStep::kSync, _path, [&] { _file->Sync(); });
    }
    bool TryLock() override {
        return _disk.Watch(DiskStep::kLock, _path, [&] { return _file->TryLock(); });
    }

private:
    WatchedDisk& _disk;
    const fs::path _path;
    const std::unique_ptr<OpenFile> _file;
};

std::unique_ptr<OpenFile> WatchedDisk::Open(const fs::path& path, int flags) {
    return Watch(DiskStep::kOpen, path, [&]() -> std::unique_ptr<OpenFile> {
        return std::make_unique<Watched>(*this, path, _under.Open(path, flags));
    });
}

void WatchedDisk::Link(const fs::path& file, const fs::path& duplicate) {
    Watch(DiskStep::kLink, duplicate, [&] { _under.Link(file, duplicate); });
}

void WatchedDisk::Rename(const fs::path& from, const fs::path& to) {
    Watch(DiskStep::kRename, to, [&] { _under.Rename(from, to); });
}

void WatchedDisk::Remove(const fs::path& file) {
    Watch(DiskStep::kRemove, file, [&] { _under.Remove(file); });
}

// A pipe opens at once and is then refused by ReadAll with EINVAL. The temporary File closes at
// the end of the statement, after the text is read.
std::string ReadFile(const fs::path& file) {
    // Opening a pipe would otherwise wait for a writer.
    return File(file, O_RDONLY | O_NONBLOCK).ReadAll();
}

std::optional<std::string> ReadIfAny(Disk& disk, const fs::path& file) {
    std::unique_ptr<OpenFile> opened;
    try {
        // Opening a pipe would otherwise wait for a writer.
        opened = disk.Open(file, O_RDONLY | O_NONBLOCK);
    } catch (const std::system_error& error) {
        // Other errors, such as a lack of permission, go on to the caller, so that an unreadable
        // file isn't taken for a missing one.
        if (error.code() == std::errc::no_such_file_or_directory) return std::nullopt;
        throw;
    }
    return opened->ReadAll();
}

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    // Adds no separator, unlike /=: a.json with .tmp gives a.json.tmp.
    file += suffix;
    return file;
}

}  // namespace desktop
