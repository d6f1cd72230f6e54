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
File::File(std::filesystem::path path, int flags)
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
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        Fail("read");
    }
    std::string text;
    std::array<char, 16384> block{};
    while (const ssize_t count = read(_descriptor, block.data(), block.size())) {
        if (count < 0) Fail("read");
        text.append(block.data(), static_cast<std::size_t>(count));
    }
    return text;
}

std::uintmax_t File::Size() const {
    struct stat status {};
    if (fstat(_descriptor, &status) != 0) Fail("read");
    return static_cast<std::uintmax_t>(status.st_size);
}

bool File::EndsALine(std::uintmax_t size) const {
    if (size == 0) return true;
    char last = 0;
    if (pread(_descriptor, &last, 1, static_cast<off_t>(size - 1)) != 1) Fail("read");
    return last == '\n';
}

void File::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(_descriptor, bytes.data(), bytes.size());
        if (count < 0) Fail("write");
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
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
    const int error = errno;
    throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", action, _path.string()));
}

std::string ReadFile(const std::filesystem::path& file) {
    // Opening a pipe would otherwise wait for a writer.
    return File(file, O_RDONLY | O_NONBLOCK).ReadAll();
}

std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix) {
    file += suffix;
    return file;
}

}  // namespace desktop
