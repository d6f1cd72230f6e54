#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>

namespace game {

/// Whether this is a development build, with its logs, its debug menus and every level open.
bool IsDebugBuild();

/// The game's one way to the log. Each message is followed by the class, method and line that logged it, and the
/// finished text is returned even when it isn't written. A release build writes critical errors only.
class ULogger {
public:
    using Site = std::source_location;

    static std::string Log(std::string_view message, Site site = Site::current());
    static std::string Log(std::string_view tag, std::string_view message, Site site = Site::current());
    static std::string LogWarning(std::string_view message, Site site = Site::current());
    /// A release build returns the message as it came.
    static std::string LogError(std::string_view message, Site site = Site::current());
    static std::string LogCriticalError(std::string_view message, Site site = Site::current());

    /// Writes a long message as undecorated entries of at most `charLimitPerLine` characters; 0 counts as 1.
    static void LogWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);
    static void LogWarningWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);
    static void LogErrorWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);
};

/// "True" or "False": how flags read in log lines.
constexpr const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

/// Whether a line may not be cut before this byte of UTF-8.
constexpr bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace game
