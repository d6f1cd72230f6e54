#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace desktop {

/// An open file or folder. Whatever fails throws `std::system_error`, naming it. Child processes don't inherit it.
class File {
public:
    /// `flags` are those of open(2).
    File(std::filesystem::path path, int flags);
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    /// Refuses what is not a plain file, as that might never end.
    std::string ReadAll();
    void Write(std::string_view bytes);
    /// Of what the descriptor refers to: 0 for a pipe.
    std::uintmax_t Size() const;
    /// Whether the last of its `size` bytes ends a line: true when there are none.
    bool EndsALine(std::uintmax_t size) const;
    /// Returns once what was written is on the disk.
    void Sync();
    /// False when another holds the lock. It is released when the file is closed, however the process ends.
    bool TryLock();

private:
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path _path;
    int _descriptor;
};

std::string ReadFile(const std::filesystem::path& file);

/// `file` with more text at the end of its name.
std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix);

}  // namespace desktop
