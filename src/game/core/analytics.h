#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace game {

/// Whether the back end's dependency check has succeeded. The back-end start-up sets it.
struct BackendState {
    bool isInitialized = false;
};

/// The one way out to analytics and crash reporting. It never throws.
class CustomFirebaseAnalytics {
public:
    static void SetEvent(std::string_view eventName);
    static void SetEvent(std::string_view eventName, std::string parameterName, std::string parameterValue);
    static void SetEvent(std::string_view eventName, std::string parameterName1, std::string parameterValue1,
                         std::string parameterName2, std::string parameterValue2);

    /// Like `SetEvent`, with "b_" before the name.
    template <class... Parameters>
    static void SetButtonEvent(std::string_view eventName, const Parameters&... parameters) {
        SetEvent(std::string("b_").append(eventName), parameters...);
    }

    /// Logs an error in every build and, once the back end is up, records it as a non-fatal report.
    static void RecordCrashlyticsException(const std::exception& exception);
    static void RecordCrashlyticsException(std::string_view errorMessage);
};

/// The short way to report an error text.
inline void Report(std::string_view errorMessage) {
    CustomFirebaseAnalytics::RecordCrashlyticsException(errorMessage);
}

/// Runs an operation whose failure must not reach its caller: what it throws is reported.
template <class Operation>
void ReportFailure(Operation&& operation) {
    try {
        operation();
    } catch (const std::exception& exception) {
        CustomFirebaseAnalytics::RecordCrashlyticsException(exception);
    }
}

/// Lower case with "_" for each blank: how names go into plain events.
std::string Underscored(std::string_view name);
/// Lower case with the blanks taken out: how names go into button events raised from code.
std::string Squeezed(std::string_view name);
const std::string& ActiveSceneName();

}  // namespace game
