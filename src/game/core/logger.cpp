#include "game/core/logger.h"

#include <fmt/core.h>

#include <cctype>
#include <utility>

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

/// The class and the method that a function's signature names. A free function has no class.
std::pair<std::string, std::string> ClassAndMethod(std::string_view signature) {
    std::string qualified = QualifiedName(signature);
    std::string method = PopName(qualified);
    std::string scope = PopName(qualified);
    // Our namespaces are lower case and our classes are not.
    if (scope.empty() || !std::isupper(static_cast<unsigned char>(scope.front()))) scope.clear();
    return {std::move(scope), std::move(method)};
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

std::string ULogger::Decorate(Level level, std::string_view message, const Site& site, std::string_view className) {
    if (level == Level::Error && !IsDebugBuild()) return std::string(message);
    auto [scope, method] = ClassAndMethod(site.function_name());
    if (!className.empty()) scope = className;
    std::string text = fmt::format("{0}\n({1}.{2}:{3})", message, scope.empty() ? "Unknown Class" : scope,
                                   method.empty() ? "Unknown Method" : method, site.line());
    const LogType type = level == Level::Info      ? LogType::Log
                         : level == Level::Warning ? LogType::Warning
                                                   : LogType::Error;
    if (type == LogType::Error || IsDebugBuild()) engine::App::Current().log.Write(type, text);
    return text;
}

std::string ULogger::SimpleTypeName(std::string_view signature) {
    // "... [with Class = game::Store; ...]" from g++, "... [Class = game::Store]" from clang.
    constexpr std::string_view kParameter = "Class = ";
    const std::size_t start = signature.find(kParameter);
    if (start == std::string_view::npos) return {};
    // The type ends at the first separator outside its own template arguments.
    int depth = 0;
    std::size_t end = 0;
    for (const std::string_view rest = signature.substr(start + kParameter.size()); end < rest.size(); ++end) {
        const char character = rest[end];
        if (character == '<') ++depth;
        if (character == '>') --depth;
        if (depth == 0 && (character == ';' || character == ']')) break;
    }
    std::string qualified = QualifiedName(signature.substr(start + kParameter.size(), end));
    return PopName(qualified);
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
