#pragma once

#include <string>

#include "engine/app.h"
#include "engine/text.h"
#include "engine/widgets.h"

namespace game {

/// Whether the player has accepted the legal terms, which is asked once, before the first level.
class StoreAndLoadLegalInformation : public engine::Manager<StoreAndLoadLegalInformation> {
public:
    static constexpr auto LegalInformationAcceptedKey = "LegalInformationAccepted";

    bool IsPrivacyPolicyAccepted() const;
    /// Flushed at once.
    void SetPrivacyPolicyAccepted(bool accepted) const;
};

/// Its object's first child is the legal panel, hidden.
class LegalInformationManager : public engine::Component {
public:
    /// Once the terms are accepted, destroys the panel instead.
    void ShowPolicyPanel() const;
};

/// Writes the sentence that links to the terms and the privacy policy.
class PrivacyPolicyPanel : public engine::Component {
public:
    void SetPrivacyPolicyBottomText() const;

    engine::Ref<engine::Text> bottomText;
    engine::Color linkHighlightColor;

private:
    void OnFirstFrame() override { SetPrivacyPolicyBottomText(); }
};

/// The legal panel's three ticks, and the accept button that starts level 1.
class ToggleSyncManager : public engine::Component {
public:
    /// A tap on the label beside a tick.
    void TermsTextButton() const { Flip(*termsToggle); }
    void PrivacyTextButton() const { Flip(*privacyToggle); }
    void AgeTextButton() const { Flip(*ageToggle); }
    /// Hides the panel and stores nothing.
    void CloseButton() const;

    engine::Ref<engine::Toggle> termsToggle;
    engine::Ref<engine::Toggle> privacyToggle;
    engine::Ref<engine::Toggle> ageToggle;
    engine::Ref<engine::Button> acceptButton;

private:
    static void Flip(engine::Toggle& toggle) { toggle.SetOn(!toggle.IsOn()); }
    static void ShowToast(const std::string& message);

    void OnFirstFrame() override;
    void OnDestroy() override { RemoveListenerFromAcceptButton(); }
    void InitializeUIToggles() const;
    void AddListenerToAcceptButton();
    void RemoveListenerFromAcceptButton() { _acceptListener.Reset(); }
    void OnAcceptButtonClicked() const;

    engine::Subscription _acceptListener;
};

}  // namespace game
