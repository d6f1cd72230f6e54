/*
 * Asks for consent to the legal terms before the first level, and remembers it in the preferences.
 * ShowPolicyPanel reads the stored answer and either reveals the panel or removes it. On the
 * panel, the accept button checks the three ticks, stores the consent and then tries to pay for
 * and enter level 1.
 */
#include "game/menus/legal_gate.h"

#include <fmt/core.h>

#include "game/audio/sound_manager.h"
#include "game/config/remote_config_manager.h"
#include "game/core/analytics.h"
#include "game/core/connectivity.h"
#include "game/core/constants.h"
#include "game/core/logger.h"
#include "game/levels/level_map_manager.h"
#include "game/menus/level_entry.h"
#include "game/menus/rich_text_link_handler.h"

namespace game {
namespace {

constexpr auto kSentence = "By continuing, you are indicating that you accept our {} and {}.";
constexpr auto kTerms = "Terms of Service";
constexpr auto kPrivacy = "Privacy Policy";

}  // namespace

bool StoreAndLoadLegalInformation::IsPrivacyPolicyAccepted() const {
    // A player with nothing stored reads as 0, which means not accepted.
    return engine::Platform().preferences.GetInt(LegalInformationAcceptedKey, 0) == 1;
}

void StoreAndLoadLegalInformation::SetPrivacyPolicyAccepted(bool accepted) const {
    platform::Preferences& preferences = engine::Platform().preferences;
    preferences.SetInt(LegalInformationAcceptedKey, accepted ? 1 : 0);
    // At once: offline, or with no life to spend, nothing flushes after it.
    ReportFailure([&preferences] { preferences.Flush(); });
}

void LegalInformationManager::ShowPolicyPanel() const {
    if (Owner().Children().empty()) return;
    engine::Object& panel = *Owner().Children().front();
    if (StoreAndLoadLegalInformation::Instance().IsPrivacyPolicyAccepted()) {
        ULogger::Log("Privacy Policy already accepted...");
        panel.Destroy();
    } else {
        panel.SetActive(true);
    }
}

void PrivacyPolicyPanel::SetPrivacyPolicyBottomText() const {
    const auto link = [this](const std::optional<std::string>& address, std::string_view words) {
        return LinkMarkup(address.value_or(""), words, linkHighlightColor);
    };
    try {
        const auto urls = RemoteConfigManager::Instance().GetSettingsUrl();
        bottomText->SetText(
            fmt::format(kSentence, link(urls.TermsAndConditionsUrl, kTerms), link(urls.PrivacyPolicyUrl, kPrivacy)));
    } catch (const std::exception& error) {
        Report(fmt::format("Error setting Privacy Policy Panel bottom text: {}", error.what()));
        // The fallback names both documents without links. The text is checked first, because an
        // exception thrown in this handler would leave the method.
        if (bottomText) bottomText->SetText(fmt::format(kSentence, kTerms, kPrivacy));
    }
}

void ToggleSyncManager::CloseButton() const {
    Owner().SetActive(false);
    PlayButtonSound(ButtonSoundEffect::ExitButtonSFX);
}

void ToggleSyncManager::OnFirstFrame() {
    InitializeUIToggles();
    AddListenerToAcceptButton();
}

void ToggleSyncManager::InitializeUIToggles() const {
    termsToggle->SetOnSilently(true);
    privacyToggle->SetOnSilently(true);
    // Age starts unticked while the other two start ticked, so accepting takes at least one
    // deliberate act by the player.
    ageToggle->SetOnSilently(false);
}

void ToggleSyncManager::AddListenerToAcceptButton() {
    // The handler holds a pointer to this component, so the subscription is kept in a member and
    // reset in OnDestroy.
    _acceptListener = acceptButton->onClick.Subscribe([this] { OnAcceptButtonClicked(); });
}

void ToggleSyncManager::OnAcceptButtonClicked() const {
    using Events = Constants::FirebaseAnalyticsEvents;
    // Logged before the checks, so presses that are refused below count too.
    CustomFirebaseAnalytics::SetButtonEvent(Events::ACCEPT_PRIVACY_POLICY_PANEL, Events::SCENE_PARAM_NAME,
                                            Squeezed(ActiveSceneName()));
    // The first missing tick ends the press: with terms and age both off, only the message about
    // the terms appears.
    if (!termsToggle->IsOn()) return ShowToast("Please accept the terms and condition");
    if (!privacyToggle->IsOn()) return ShowToast("Please accept the privacy policy");
    if (!ageToggle->IsOn()) return ShowToast("Please confirm that you are at least 18 years old");

    // Stored before the payment, so the consent holds even when the level cannot be entered, and
    // ShowPolicyPanel will not ask again.
    StoreAndLoadLegalInformation::Instance().SetPrivacyPolicyAccepted(true);
    if (PayAndEnterLevel(LevelMapManager::Instance().GetLevelId(1))) {
        Owner().Destroy();
    } else {
        // No level was started, so the player stays in this scene and the panel is only hidden.
        Owner().SetActive(false);
    }
}

void ToggleSyncManager::ShowToast(const std::string& message) {
    ToastController::Instance().ShowToastMessage(message);
    PlayButtonSound(ButtonSoundEffect::LockButtonSFX);
}

}  // namespace game
