#pragma once

#include <string>
#include <string_view>

#include "engine/app.h"

namespace game {

/// Starts a mail to support that already holds what support needs to know about the device.
class FeedbackManager : public engine::Manager<FeedbackManager> {
public:
    void ShowFeedbackComposeMail() const;
    /// Has the system's mail program compose it.
    void OpenComposeMail(std::string_view to, std::string_view subject, std::string_view body) const;

    /// A random identifier of this installation, made on first use and kept for good.
    std::string GetUniqueDeviceId() const;
    std::string GetBundleVersionCode() const;
    /// The first two parts of the culture's name: "zh-Hant" for zh-Hant-TW, and "eo" for eo.
    std::string GetDeviceLanguage() const;
    std::string GetCountryCode() const;
    std::string GetGameLanguage() const { return "en"; }
    std::string GetSupportEmail() const;

private:
    std::string MailBody() const;
};

}  // namespace game
