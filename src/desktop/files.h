#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace desktop {

/// An open file or folder. Whatever fails throws `std::system_error`, naming it.
class OpenFile {
public:
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    virtual ~OpenFile() = default;

    /// Refuses what is not a plain file, as that might never end.
    virtual std::string ReadAll() = 0;
    /// Of what it refers to: 0 for a pipe.
    virtual std::uintmax_t Size() = 0;
    /// Whether the last of its `size` bytes ends a line: true when there are none.
    virtual bool EndsALine(std::uintmax_t size) = 0;
    virtual void Write(std::string_view bytes) = 0;
    /// Cuts it to its first `size` bytes.
    virtual void Truncate(std::uintmax_t size) = 0;
    /// Returns once what was written is on the disk.
    virtual void Sync() = 0;
    /// False when another holds the lock. It is released when the file is closed, however the process ends.
    virtual bool TryLock() = 0;
};

/// A file as the system opens it. Child processes don't inherit it.
class File final : public OpenFile {
public:
    /// `flags` are those of open(2).
    File(std::filesystem::path path, int flags);
    ~File() override;

    std::string ReadAll() override;
    std::uintmax_t Size() override;
    bool EndsALine(std::uintmax_t size) override;
    void Write(std::string_view bytes) override;
    void Truncate(std::uintmax_t size) override;
    void Sync() override;
    bool TryLock() override;

private:
    [[noreturn]] void Fail(std::string_view action) const;

    std::filesystem::path _path;
    int _descriptor;
};

/// A step that the game takes on the disk.
enum class DiskStep { kOpen, kRead, kWrite, kSync, kLock, kLink, kRename, kRemove };

/// The disk under the data folder. Each step that the game takes there, reading or changing, is one call, so that a
/// disk made for a test stalls or fails the very call, and the game meets what it would meet on a real disk. Whatever
/// fails throws `std::system_error`.
class Disk {
public:
    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    virtual ~Disk() = default;

    /// `flags` are those of open(2).
    virtual std::unique_ptr<OpenFile> Open(const std::filesystem::path& path, int flags) = 0;
    /// Gives `file` the second name `duplicate`, which needs no room on the disk; or copies it, where the file system
    /// can't. Fails with `EEXIST` when the name is taken.
    virtual void Link(const std::filesystem::path& file, const std::filesystem::path& duplicate) = 0;
    /// Puts `from` in the place of `to`, at once.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Does nothing when there is no such file.
    virtual void Remove(const std::filesystem::path& file) = 0;

    /// The system's.
    static Disk& Real();
};

/// A disk that takes each step on another, with `Before` first, on the thread that takes it. What it throws fails the
/// step.
class WatchedDisk : public Disk {
public:
    std::unique_ptr<OpenFile> Open(const std::filesystem::path& path, int flags) override;
    void Link(const std::filesystem::path& file, const std::filesystem::path& duplicate) override;
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    void Remove(const std::filesystem::path& file) override;

protected:
    explicit WatchedDisk(Disk& under) : _under(under) {}

    /// A link or a rename is a step on the name that it gives.
    virtual void Before(DiskStep step, const std::filesystem::path& path) = 0;

private:
    class Watched;

    template <class Take>
    auto Watch(DiskStep step, const std::filesystem::path& path, const Take& take);

    Disk& _under;
};

/// Reads a file outside the data folder, such as an asset.
std::string ReadFile(const std::filesystem::path& file);
/// Reads the file, or gives none when there is no such file.
std::optional<std::string> ReadIfAny(Disk& disk, const std::filesystem::path& file);

/// `file` with more text at the end of its name.
std::filesystem::path WithSuffix(std::filesystem::path file, std::string_view suffix);

}  // namespace desktop
