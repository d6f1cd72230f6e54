/*
 * Turns SVG text into a surface of an exact pixel size, and keeps the results on disk. Rasterise
 * describes the drawing in a Header, names the entry after its hash and size, and tries Read; on a
 * miss it draws with RasteriseSvg and hands the pixels to Keep. An entry is the header and then
 * the raw pixels, each checked before a surface is given back. Trouble with the disk leads to
 * drawing again, while a picture that can't be drawn throws.
 */
#include "desktop/svg.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <system_error>

#include "desktop/build_info.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::array<char, 8> kMagic{'M', 'L', 'R', 'A', 'S', 'T', 'E', 'R'};
/// Changes whenever the layout of an entry does.
constexpr std::uint32_t kLayout = 1;
constexpr std::uint32_t kBytesPerPixel = 4;

/// Quick, and enough to tell damage apart: a cache entry is no secret and has no adversary.
std::uint64_t Hash(std::span<const std::byte> bytes) {
    std::uint64_t hash = 0xCBF29CE484222325;
    const auto mix = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * 0x100000001B3;
        hash ^= hash >> 29;
    };
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        // Copied rather than cast, as the bytes need not be aligned for a 64-bit word.
        std::memcpy(&word, &bytes[i], sizeof word);
        mix(word);
    }
    // What is left after the whole words goes in byte by byte: 19 bytes make two words and three
    // single bytes. The extra bit keeps a zero byte from being mixed in as a plain 0.
    for (; i < bytes.size(); ++i) mix(static_cast<std::uint64_t>(bytes[i]) | 0x100);
    mix(bytes.size());
    return hash;
}

// Covers whole rows including their padding, so Read and Keep first make sure that there is none.
std::span<const std::byte> BytesOf(const SDL_Surface& pixels) {
    return {static_cast<const std::byte*>(pixels.pixels), static_cast<std::size_t>(pixels.pitch) * pixels.h};
}

/// Reads or writes all of `size` bytes at `offset`, however many calls that takes.
template <class Call, class Bytes>
bool Transfer(Call call, int descriptor, Bytes* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t done = call(descriptor, data, size, offset);
        if (done < 0 && errno == EINTR) continue;
        // Zero bytes read means the end of the file, so a file that is too short fails here
        // instead of looping forever.
        if (done <= 0) return false;
        // `done` counts bytes, so `data` must point to a type of one byte, as the callers' casts
        // to char see to.
        data += done;
        size -= static_cast<std::size_t>(done);
        offset += done;
    }
    return true;
}

/// Closes on every way out.
struct Descriptor {
    explicit Descriptor(int opened) : number(opened) {}
    // A copy would close the same number twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        // A failed open leaves -1 here, and there is nothing to close.
        if (number >= 0) close(number);
    }
    int number;
};

}  // namespace

Owned<SDL_Surface> RasteriseSvg(std::string svg, int width, int height) {
    // Without an <svg> the inner search gives npos, and so does the outer one that starts there. A
    // missing viewBox gives npos too, which is greater than the end of the tag, so the same test
    // refuses it.
    const std::size_t rootEnd = svg.find('>', svg.find("<svg"));
    if (rootEnd == std::string::npos || svg.find("viewBox") > rootEnd) {
        throw std::runtime_error("a picture needs an <svg> element with a viewBox");
    }
    // SDL only scales evenly, and rounds the size up past the drawing's edge. Stretching the view box does neither,
    // and of two attributes with one name the later counts.
    svg.insert(rootEnd, fmt::format(R"( width="{}" height="{}" preserveAspectRatio="none")", width, height));
    // SDL reads the string in place, so `svg` must stay untouched until the load is done. The load
    // leaves the source open, and it is closed before Own can throw.
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* pixels = IMG_LoadSVG_RW(source);
    SDL_RWclose(source);
    return Own(pixels, "cannot draw a picture");
}

/// What an entry begins with. The pixels follow, row after row without padding.
struct SvgRasters::Header {
    // The struct goes to disk byte for byte, 56 bytes in all, so a change to its fields calls for
    // a new kLayout.
    std::array<char, 8> magic = kMagic;
    std::uint32_t layout = kLayout;
    /// SDL_image's version, as another may rasterise differently.
    std::uint32_t rasteriser = 0;
    // SDL's pixel format, which Read needs to build the surface. Like `pixelsHash` it is filled in
    // by Keep, and IsFor leaves both out because they aren't known before the drawing is made.
    std::uint32_t format = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    /// Leaves no padding before the wider fields.
    std::uint32_t unused = 0;
    std::uint64_t drawingSize = 0;
    std::uint64_t drawingHash = 0;
    std::uint64_t pixelsHash = 0;

    /// Equal for the same drawing at the same size, whatever the pixels.
    bool IsFor(const Header& other) const {
        return magic == other.magic && layout == other.layout && rasteriser == other.rasteriser &&
               width == other.width && height == other.height && drawingSize == other.drawingSize &&
               drawingHash == other.drawingHash;
    }

    // Starts with size_t so that the product is not worked out in 32 bits.
    std::size_t PixelBytes() const { return std::size_t{kBytesPerPixel} * width * height; }
};

SvgRasters::SvgRasters(fs::path folder) : _folder(std::move(folder)) {}

fs::path SvgRasters::DefaultFolder() {
    const char* caches = std::getenv("XDG_CACHE_HOME");
    // A relative path is passed over, as the XDG rules ask, and the home folder is tried next. The
    // empty path at the end means that nothing is kept.
    if (caches && fs::path(caches).is_absolute()) return fs::path(caches) / kProgramName / "rasters";
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".cache" / kProgramName / "rasters";
    return {};
}

Owned<SDL_Surface> SvgRasters::Rasterise(std::string svg, int width, int height) {
    // Sizes of zero or less must not get further: the header holds them unsigned, and Keep divides
    // by the height.
    if (_folder.empty() || width <= 0 || height <= 0) {
        ++_rasterisedCount;
        return RasteriseSvg(std::move(svg), width, height);
    }
    const SDL_version* version = IMG_Linked_Version();
    // Version 2.6.3 would become 20603. The drawing's size and hash are taken here, before `svg`
    // is moved away below.
    Header header{.rasteriser = version->major * 10000u + version->minor * 100u + version->patch,
                  .width = static_cast<std::uint32_t>(width),
                  .height = static_cast<std::uint32_t>(height),
                  .drawingSize = svg.size(),
                  .drawingHash = Hash(std::as_bytes(std::span(svg)))};
    const fs::path entry = _folder / fmt::format("{:016x}-{}x{}", header.drawingHash, width, height);
    if (auto kept = Read(entry, header)) return kept;

    ++_rasterisedCount;
    auto pixels = RasteriseSvg(std::move(svg), width, height);
    Keep(entry, header, *pixels);
    return pixels;
}

Owned<SDL_Surface> SvgRasters::Read(const fs::path& entry, const Header& wanted) {
    const Descriptor file(open(entry.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    Header header;
    // The exact size is checked before anything is read: an entry of 200 by 100 must have 56 +
    // 80000 bytes. That turns away a cut-off file before a surface is made for it.
    if (file.number < 0 || fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::size_t>(status.st_size) != sizeof(Header) + wanted.PixelBytes() ||
        !Transfer(pread, file.number, reinterpret_cast<char*>(&header), sizeof header, 0) || !header.IsFor(wanted)) {
        return nullptr;
    }
    Owned<SDL_Surface> pixels(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                             static_cast<int>(header.height), 32, header.format));
    // The format comes from the file, so the surface must prove to have four bytes a pixel and
    // rows without padding before the pixels are read straight into it. The hash comes last, over
    // what was really read.
    if (!pixels || pixels->format->BytesPerPixel != kBytesPerPixel ||
        static_cast<std::size_t>(pixels->pitch) != std::size_t{kBytesPerPixel} * header.width ||
        !Transfer(pread, file.number, static_cast<char*>(pixels->pixels), header.PixelBytes(), sizeof header) ||
        Hash(BytesOf(*pixels)) != header.pixelsHash) {
        return nullptr;
    }
    return pixels;
}

void SvgRasters::Keep(const fs::path& entry, Header header, const SDL_Surface& pixels) {
    // Pixels of another depth or with padded rows don't fit the entry's layout and are simply not
    // kept.
    if (!_isWritable || pixels.format->BytesPerPixel != kBytesPerPixel ||
        static_cast<std::size_t>(pixels.pitch) != header.PixelBytes() / header.height) {
        return;
    }
    std::error_code error;
    // The error is not looked at, since without the folder the open below fails.
    fs::create_directories(_folder, error);
    // Each process writes under a name of its own, and an entry only ever appears whole.
    const fs::path part = entry.string() + fmt::format(".{}.part", getpid());
    const Descriptor file(open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.number < 0) {
        // One failed open ends the writing for as long as this object lives, so later pictures
        // don't each try again. Reading goes on.
        _isWritable = false;
        return;
    }
    header.format = pixels.format->format;
    header.pixelsHash = Hash(BytesOf(pixels));
    const bool written =
        Transfer(pwrite, file.number, reinterpret_cast<const char*>(&header), sizeof header, 0) &&
        Transfer(pwrite, file.number, static_cast<const char*>(pixels.pixels), header.PixelBytes(), sizeof header);
    // The rename puts the finished file in the place of an older entry in one step, so a reader
    // finds the old one or the new one. After a failure the partial file is removed.
    if (!written || rename(part.c_str(), entry.c_str()) != 0) unlink(part.c_str());
}

}  // namespace desktop
