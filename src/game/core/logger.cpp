#include "game/core/logger.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/app.h"

namespace game {
namespace {

using engine::LogType;

/// The qualified name in a compiler's function signature, without template arguments. It ends at the first parameter
/// list, which for a lambda or a coroutine leaves the function that holds it.
std::string QualifiedName(std::string_view signature) {
    constexpr std::string_view kUnnamed = "(anonymous namespace)";
    std::string name;
    int depth = 0;
    for (std::size_t i = 0; i < signature.size(); ++i) {
        const char character = signature[i];
        if (signature.substr(i).starts_with(kUnnamed)) {
            i += kUnnamed.size() - 1;
        } else if (character == '<' || character == '>') {
            depth += character == '<' ? 1 : -1;
        } else if (depth == 0) {
            if (character == '(') break;
            name += character;
            if (character == ' ' || character == '*' || character == '&') name.clear();
        }
    }
    return name;
}

/// Takes the last part off a qualified name.
std::string PopName(std::string& qualified) {
    const std::size_t separator = qualified.rfind("::");
    if (separator == std::string::npos) return std::exchange(qualified, {});
    std::string last = qualified.substr(separator + 2);
    qualified.resize(separator);
    return last;
}

std::string Write(LogType type, std::string_view message, const ULogger::Site& site) {
    std::string qualified = QualifiedName(site.function_name());
    const std::string method = PopName(qualified);
    const std::string scope = PopName(qualified);
    // Our namespaces are lower case and our classes are not.
    const bool inClass = !scope.empty() && std::isupper(static_cast<unsigned char>(scope.front()));
    std::string text = fmt::format("{0}\n({1}.{2}:{3})", message, inClass ? scope : "Unknown Class",
                                   method.empty() ? "Unknown Method" : method, site.line());
    if (type == LogType::Error || IsDebugBuild()) engine::App::Current().log.Write(type, text);
    return text;
}

void WriteInPieces(LogType type, std::string_view message, std::string_view tag, std::size_t charLimitPerLine) {
    if (!IsDebugBuild()) return;
    while (!message.empty()) {
        std::size_t end = 1;
        for (std::size_t characters = 1; end < message.size(); ++end) {
            if (!ContinuesCharacter(message[end]) && characters++ >= charLimitPerLine) break;
        }
        engine::App::Current().log.Write(type, fmt::format("{}: {}", tag, message.substr(0, end)));
        message.remove_prefix(end);
    }
}

}  // namespace

bool IsDebugBuild() {
    return engine::Platform().device.Info().isDebugBuild;
}

std::string ULogger::Log(std::string_view message, Site site) {
    return Write(LogType::Log, message, site);
}

std::string ULogger::Log(std::string_view tag, std::string_view message, Site site) {
    return Write(LogType::Log, fmt::format("{0}: {1}", tag, message), site);
}

std::string ULogger::LogWarning(std::string_view message, Site site) {
    return Write(LogType::Warning, message, site);
}

std::string ULogger::LogError(std::string_view message, Site site) {
    return IsDebugBuild() ? Write(LogType::Error, message, site) : std::string(message);
}

std::string ULogger::LogCriticalError(std::string_view message, Site site) {
    return Write(LogType::Error, message, site);
}

void ULogger::LogWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine) {
    WriteInPieces(LogType::Log, message, tag, charLimitPerLine);
}

void ULogger::LogWarningWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine) {
    WriteInPieces(LogType::Warning, message, tag, charLimitPerLine);
}

void ULogger::LogErrorWithLineLimit(std::string_view message, std::string_view tag, std::size_t charLimitPerLine) {
    WriteInPieces(LogType::Error, message, tag, charLimitPerLine);
}

}  // namespace game
