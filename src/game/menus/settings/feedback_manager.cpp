/*
 * Composes a support mail and hands it to the device as a mailto address. The body collects
 * details of the device and the game, the subject carries an identifier of the installation, and
 * the recipient comes from the remote configuration. These parts are joined only after encoding,
 * because the address has its own separators. The identifier is kept in the preferences, so later
 * mails from the same installation can be matched.
 */
#include "game/menus/settings/feedback_manager.h"

#include <fmt/core.h>

#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"

namespace game {
namespace {

using platform::DeviceKind;

constexpr auto kRule = "--------------------------------------------";

const platform::DeviceInfo& Device() {
    return engine::Platform().device.Info();
}

constexpr std::string_view kUnreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~";

/// Percent-encodes every byte but the `kept` characters.
std::string Escape(std::string_view text, std::string_view kept) {
    std::string escaped;
    for (const char c : text) {
        if (kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            // The cast keeps bytes above 127 from being formatted as negative numbers where char
            // is signed. In UTF-8 an "é" is the bytes C3 and A9 and becomes "%C3%A9"; a space
            // becomes "%20".
            escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

/// Percent-encodes every byte but the unreserved characters of RFC 3986.
std::string EscapeData(std::string_view text) {
    return Escape(text, kUnreserved);
}

/// An address as a mail address may hold it (RFC 6068). Whatever would end it or start fields of its own, such as a
/// "?" or a "&", is encoded, so that the configured address can add no header or attachment to the mail.
std::string EscapeRecipient(std::string_view address) {
    return Escape(address, std::string(kUnreserved) + "!$'()*+,;:@");
}

/// Hex digits in groups of 8-4-4-4-12.
std::string NewIdentifier() {
    std::string text;
    for (const std::uint8_t byte : engine::Platform().device.NewIdentifier()) text += fmt::format("{:02x}", byte);
    // The positions count the hyphens already inserted, so they must be worked through in
    // ascending order: after the one at 8, four more digits end at 13, then at 18 and 23.
    for (const std::size_t hyphen : {8U, 13U, 18U, 23U}) text.insert(hyphen, 1, '-');
    return text;
}

}  // namespace

void FeedbackManager::ShowFeedbackComposeMail() const {
    const std::string subject = "Support Request - " + GetUniqueDeviceId();
    OpenComposeMail(GetSupportEmail(), subject, MailBody());
}

std::string FeedbackManager::MailBody() const {
    const platform::DeviceInfo& device = Device();
    // The arguments fill the placeholders strictly by position, so a line added to or moved in the
    // text needs the same change in the list below it. Lines end in CR LF, the form that a mailto
    // body uses for line breaks.
    return fmt::format(
        "Hello {},\r\n"
        "(Please write your request or feedback below and hit the send button.)\r\n"
        "\r\n\r\n\r\n\r\n\r\n\r\n"
        "{}\r\n"
        "Please keep the below information, as it would help us to understand your message better\r\n"
        "Game version: {} ({})\r\n"
        "Platform: {}\r\n"
        "Device name: {}\r\n"
        "Device language: {}\r\n"
        "OS version: {} - {}\r\n"
        "Device model: {}\r\n"
        "Device locale: {}\r\n"
        "Game language: {}       \r\n"
        "{}",
        device.productName, kRule, device.version, GetBundleVersionCode(), device.platformName, device.name,
        GetDeviceLanguage(), device.osDescription, device.osFamily, device.model, GetCountryCode(), GetGameLanguage(),
        kRule);
}

void FeedbackManager::OpenComposeMail(std::string_view to, std::string_view subject, std::string_view body) const {
    // The "?", "&" and "=" written here must stay bare, as they divide the fields, while those
    // inside the values are encoded. A subject "a&b" is sent as "a%26b" and does not begin a new
    // field.
    engine::Platform().device.OpenUrl(
        fmt::format("mailto:{}?subject={}&body={}", EscapeRecipient(to), EscapeData(subject), EscapeData(body)));
}

std::string FeedbackManager::GetUniqueDeviceId() const {
    platform::Preferences& preferences = engine::Platform().preferences;
    std::string id = preferences.GetString(Constants::PrefsKey::UNIQUE_DEVICE_ID_KEY, "");
    if (id.empty()) {
        // Runs only when the preferences yield no identifier. The new one is stored and flushed at
        // once instead of waiting for a later save, since a lost one would be replaced by a
        // different one.
        id = NewIdentifier();
        preferences.SetString(Constants::PrefsKey::UNIQUE_DEVICE_ID_KEY, id);
        ReportFailure([&preferences] { preferences.Flush(); });
    }
    return id;
}

std::string FeedbackManager::GetBundleVersionCode() const {
    if (Device().kind == DeviceKind::Android) return GameVersion::Android_BuildVersion_Code;
    if (Device().kind == DeviceKind::IPhone) return GameVersion::iOS_BuildVersion_Code;
    return "Unsupported Build Version Code";
}

std::string FeedbackManager::GetDeviceLanguage() const {
    const std::string& culture = Device().culture;
    const std::size_t firstHyphen = culture.find('-');
    // For "en-US" the first hyphen is at 2 and there is no second, so the search gives npos and
    // substr keeps the whole name. For "zh-Hant-TW" the second is at 7, which leaves "zh-Hant".
    return firstHyphen == std::string::npos ? culture : culture.substr(0, culture.find('-', firstHyphen + 1));
}

std::string FeedbackManager::GetCountryCode() const {
    return Device().region;
}

std::string FeedbackManager::GetSupportEmail() const {
    return RemoteConfigManager::Instance().GetSettingsUrl().FeedbackSupportMail.value_or("");
}

}  // namespace game
