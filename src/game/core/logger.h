#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

/// Whether this is a development build, with its logs, its debug menus and every level open.
bool IsDebugBuild();

/// The game's one way to the log. Each message is followed by the class, method and line that logged it, and the
/// finished text is returned even when it isn't written. A release build writes critical errors only.
///
/// Code outside any class, such as a helper in a source file, names the class it works for: `ULogger::Log<Class>`.
/// Elsewhere the class comes from the logging site.
class ULogger {
public:
    using Site = std::source_location;

    template <class Class = void>
    static std::string Log(std::string_view message, Site site = Site::current()) {
        return Decorate(Level::Info, message, site, ClassName<Class>());
    }
    template <class Class = void>
    static std::string Log(std::string_view tag, std::string_view message, Site site = Site::current()) {
        return Decorate(Level::Info, std::string(tag).append(": ").append(message), site, ClassName<Class>());
    }
    template <class Class = void>
    static std::string LogWarning(std::string_view message, Site site = Site::current()) {
        return Decorate(Level::Warning, message, site, ClassName<Class>());
    }
    /// A release build returns the message as it came.
    template <class Class = void>
    static std::string LogError(std::string_view message, Site site = Site::current()) {
        return Decorate(Level::Error, message, site, ClassName<Class>());
    }
    template <class Class = void>
    static std::string LogCriticalError(std::string_view message, Site site = Site::current()) {
        return Decorate(Level::Critical, message, site, ClassName<Class>());
    }

    /// Writes a long message as undecorated entries of at most `charLimitPerLine` characters; 0 counts as 1.
    static void LogWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);
    static void LogWarningWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);
    static void LogErrorWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine);

private:
    enum class Level { Info, Warning, Error, Critical };

    /// `className` is empty where the site names the class.
    static std::string Decorate(Level level, std::string_view message, const Site& site, std::string_view className);

    /// The simple name of the class, without its namespaces and template arguments; empty for void.
    template <class Class>
    static std::string ClassName() {
        if constexpr (std::is_void_v<Class>) {
            return {};
        } else {
            return SimpleTypeName(Site::current().function_name());
        }
    }
    /// Reads the type that this signature of `ClassName` was made for.
    static std::string SimpleTypeName(std::string_view signature);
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
