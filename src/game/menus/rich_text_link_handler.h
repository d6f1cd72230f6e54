#pragma once

#include "engine/input.h"
#include "engine/text.h"

namespace game {

/// Opens the links of the text on its object. Of two taps in a row on one link, only the first opens it.
class RichTextLinkHandler : public engine::Control {
private:
    static constexpr int kNoLink = -1;

    void OnFirstFrame() override { _linkText = Owner().Get<engine::Text>(); }
    void OnClick(const engine::Pointer& pointer) override;

    engine::Ref<engine::Text> _linkText;
    int m_selectedLink = kNoLink;
};

/// The markup for `words` as an underlined link.
std::string LinkMarkup(std::string_view address, std::string_view words, engine::Color color);

}  // namespace game
