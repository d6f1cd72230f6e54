/*
 * Keeps one purchase pending between the question and the player's answer.
 * ShowConfirmPurchasePanel checks the request and stores its handler and price together; the Yes
 * button takes the coins and confirms, the Cancel button declines, and HidePanel clears both
 * again.
 */
#include "game/shop/confirm_purchase.h"

#include <fmt/core.h>

#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/economy/coins_manager.h"

namespace game {
namespace {

void SendButtonEvent(std::string_view eventName) {
    CustomFirebaseAnalytics::SetButtonEvent(eventName, Constants::FirebaseAnalyticsEvents::SCENE_PARAM_NAME,
                                            Squeezed(ActiveSceneName()));
}

}  // namespace

void ConfirmPurchaseController::ShowConfirmPurchasePanel(int coinAmount, const ConfirmResultHandler& confirmResult) {
    // A price below zero would pay the player.
    if (!confirmPanel || coinAmount <= 0 || !confirmText) {
        // A refused request gets its answer at once and leaves an earlier pending one untouched,
        // since the stored handler and price are replaced only in the last branch.
        confirmResult.OnCancelled("Confirm Purchase Panel or Coin Amount Text is not assigned.",
                                  CancelledStatus::ERROR);
    } else if (!CoinsManager::Instance().HasCoins(coinAmount)) {
        confirmResult.OnCancelled("Purchase failed due to Insuffecient funds...", CancelledStatus::CANCELLED);
    } else {
        _onPurchaseCompleteCallback = confirmResult;
        _coinAmount = coinAmount;
        confirmText->SetText(fmt::format("Are you sure you want to get this item for {} coins?", coinAmount));
        confirmPanel->SetActive(true);
    }
}

void ConfirmPurchaseController::ConfirmPurchasePanelYesButton() {
    SendButtonEvent("yes_confirmpurchase_panel");
    // A copy: the shortage popup, or the handler itself, may close the shop and so end the request.
    const auto handler = _onPurchaseCompleteCallback;
    // The balance was checked when the dialog opened but may have dropped since, so the item is
    // granted only if the coins are really taken now. If they aren't, this method leaves the
    // dialog open and the request pending.
    if (CoinsManager::Instance().RemoveCoins(_coinAmount)) {
        if (handler) handler->OnConfirmed();
        // This comes after the handler has run, so a new request made from inside OnConfirmed
        // would be withdrawn here.
        HidePanel();
    } else if (handler) {
        handler->OnCancelled("Purchase failed due to insuffecient fund.", CancelledStatus::CANCELLED);
    }
}

void ConfirmPurchaseController::ConfirmPurchasePanelCancelButton() {
    SendButtonEvent("cancel_confirmpurchase_panel");
    if (const auto handler = _onPurchaseCompleteCallback) {
        handler->OnCancelled("Purchase Cancelled.", CancelledStatus::CANCELLED);
    }
    HidePanel();
}

// Does no harm when nothing is pending, which matters because OnDisable calls it each time, even
// after a button has already closed the dialog.
void ConfirmPurchaseController::HidePanel() {
    if (confirmPanel) confirmPanel->SetActive(false);
    _onPurchaseCompleteCallback.reset();
    _coinAmount = 0;
}

}  // namespace game
