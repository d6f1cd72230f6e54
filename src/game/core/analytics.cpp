/*
 * Sends events and error reports to the back end and keeps its failures from the caller. The
 * `SetEvent` overloads gather names and values into one list for `Send`, which logs the event and
 * then forwards it. What the back end throws there goes to `RecordCrashlyticsException`, which
 * also takes direct reports and checks the shared `BackendState` before it sends anything.
 */
#include "game/core/analytics.h"

#include <fmt/core.h>

#include <cctype>

#include "engine/app.h"
#include "game/core/logger.h"

namespace game {
namespace {

void Send(std::string_view eventName, const std::vector<platform::EventParameter>& parameters) {
    std::string line(eventName);
    // One parameter gives "name params: a : b", two give "name, params: a : b params: c : d".
    if (parameters.size() > 1) line += ',';
    for (const auto& [name, value] : parameters) line += fmt::format(" params: {} : {}", name, value);
    // Logged first, so the line is there even when the back end throws.
    ULogger::Log<CustomFirebaseAnalytics>("event", line);
    ReportFailure([&] { engine::Platform().backend.LogEvent(eventName, parameters); });
}

// With "_" for a blank "Main Menu" becomes "main_menu", with an empty text "mainmenu". Only ' '
// counts as a blank; a tab stays.
std::string LowerCase(std::string_view name, std::string_view forBlank) {
    std::string lower;
    for (const char character : name) {
        if (character == ' ') {
            lower += forBlank;
        } else {
            // `std::tolower` is undefined for a negative `char`, hence the cast.
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        }
    }
    return lower;
}

}  // namespace

void CustomFirebaseAnalytics::SetEvent(std::string_view eventName) {
    Send(eventName, {});
}

void CustomFirebaseAnalytics::SetEvent(std::string_view eventName, std::string parameterName,
                                       std::string parameterValue) {
    Send(eventName, {{std::move(parameterName), std::move(parameterValue)}});
}

void CustomFirebaseAnalytics::SetEvent(std::string_view eventName, std::string parameterName1,
                                       std::string parameterValue1, std::string parameterName2,
                                       std::string parameterValue2) {
    Send(eventName, {{std::move(parameterName1), std::move(parameterValue1)},
                     {std::move(parameterName2), std::move(parameterValue2)}});
}

void CustomFirebaseAnalytics::RecordCrashlyticsException(const std::exception& exception) {
    RecordCrashlyticsException(exception.what());
}

void CustomFirebaseAnalytics::RecordCrashlyticsException(std::string_view errorMessage) {
    if (!engine::PerApp<BackendState>().isInitialized) {
        ULogger::LogCriticalError(
            fmt::format("Firebase not yet initialized, Can't record this exception: {0}", errorMessage));
        return;
    }
    try {
        ULogger::LogCriticalError(errorMessage);
        engine::Platform().backend.RecordException(errorMessage);
    } catch (const std::exception& failure) {
        // Only logged: reporting this failure too would lead back into the call that just failed.
        ULogger::LogCriticalError(
            fmt::format("Error occurred while recording exception to Crashlytics: {0}", failure.what()));
    }
}

std::string Underscored(std::string_view name) {
    return LowerCase(name, "_");
}

std::string Squeezed(std::string_view name) {
    return LowerCase(name, "");
}

const std::string& ActiveSceneName() {
    return engine::App::Current().scenes.ActiveName();
}

}  // namespace game
