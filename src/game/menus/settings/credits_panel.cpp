/*
 * Fills the credits lines with coloured text, as links where a credit has an address, and falls
 * back to plain text if that fails.
 */
#include "game/menus/settings/credits_panel.h"

#include <fmt/core.h>

#include "game/audio/sound_manager.h"
#include "game/core/analytics.h"
#include "game/core/constants.h"
#include "game/core/panel_manager.h"
#include "game/menus/rich_text_link_handler.h"

namespace game {
namespace {

struct Credit {
    const char* text;
    /// Null for a line that leads nowhere.
    const char* link;
};

// The order matches the panel's `credits` texts, index by index. A further entry needs a larger
// kLines, and a kLines larger than the list would leave entries with a null text.
constexpr std::array<Credit, OpenSourceLicensePanel::kLines> kCredits{{
    {"Sound effects\nsynthesised by the Mire Lantern team", Constants::Credits::PLAY_BUTTON_LINK},
    {"Music\ncomposed by the Mire Lantern team", Constants::Credits::BGM_LINK},
    {"SDL2 with its image, ttf and mixer\nlibraries, by Sam Lantinga and others",
     Constants::Credits::TOAST_PACKAGE_LINK},
    {"Box2D physics\nby Erin Catto", Constants::Credits::VIBRATION_PACKAGE_LINK},
    {"Quicksand font\nby Andrew Paglinawan", Constants::Credits::TWEENING_PACKAGE_LINK},
    {"nlohmann/json, fmt and CLI11\nby their authors and contributors", nullptr},
}};

std::string WithMarkup(const Credit& credit, engine::Color color) {
    if (!credit.link) return fmt::format("<color=#{:06X}>{}</color>", color.ToRgb(), credit.text);
    return LinkMarkup(credit.link, credit.text, color);
}

}  // namespace

void OpenSourceLicensePanel::SetCreditsBottomText() {
    try {
        for (std::size_t i = 0; i < kLines; ++i) credits[i]->SetText(WithMarkup(kCredits[i], _linkHighlightColor));
    } catch (const std::exception& error) {
        Report(fmt::format("Error setting Credits text: {}, Setting just texts without hyperlink.", error.what()));
        // Starts again from the first line, so lines that already had their markup become plain
        // too. Empty references are skipped here so that one missing text does not keep the others
        // from being filled.
        for (std::size_t i = 0; i < kLines; ++i) {
            if (credits[i]) credits[i]->SetText(kCredits[i].text);
        }
    }
}

void OpenSourceLicensePanel::CreditsPanelExitButton() {
    PanelManager::CloseActivePanel();
    PlayButtonSound();
}

}  // namespace game
