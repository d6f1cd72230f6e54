#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/text.h"

namespace game {

enum class CancelledStatus {
    /// The player declined, or had too few coins.
    CANCELLED = 0,
    /// The dialog could not be shown.
    ERROR = 1,
};

/// How a request for payment ends. The caller sets both.
struct ConfirmResultHandler {
    /// The coins have been taken: grant the item.
    std::function<void()> OnConfirmed;
    std::function<void(std::string_view message, CancelledStatus status)> OnCancelled;
};

/// Asks before coins are taken, and takes them. Its dialog is not on the panel stack: put the controller on the panel
/// that sells, and the dialog closes with it.
class ConfirmPurchaseController : public engine::Component {
public:
    /// Replaces a pending request without telling its handler.
    void ShowConfirmPurchasePanel(int coinAmount, const ConfirmResultHandler& confirmResult);
    void ConfirmPurchasePanelYesButton();
    void ConfirmPurchasePanelCancelButton();
    /// Withdraws the pending request without telling its handler.
    void HidePanel();

    engine::Ref<engine::Object> confirmPanel;
    engine::Ref<engine::Text> confirmText;

private:
    void OnDisable() override { HidePanel(); }

    std::optional<ConfirmResultHandler> _onPurchaseCompleteCallback;
    int _coinAmount = 0;
};

}  // namespace game
