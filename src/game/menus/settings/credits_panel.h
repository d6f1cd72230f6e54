#pragma once

#include <array>

#include "engine/text.h"

namespace game {

/// The credits: what the game is made of, with links to where it comes from.
class OpenSourceLicensePanel : public engine::Component {
public:
    static constexpr std::size_t kLines = 6;

    explicit OpenSourceLicensePanel(engine::Color linkHighlightColor) : _linkHighlightColor(linkHighlightColor) {}

    void CreditsPanelExitButton();

    /// One text for each credit. A link opens only where the text's object has a `RichTextLinkHandler`.
    std::array<engine::Ref<engine::Text>, kLines> credits;

private:
    void OnFirstFrame() override { SetCreditsBottomText(); }
    void SetCreditsBottomText();

    engine::Color _linkHighlightColor;
};

}  // namespace game
