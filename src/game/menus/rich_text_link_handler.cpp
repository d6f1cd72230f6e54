/*
 * Opens a tapped link in the device's browser or other handler, and builds the markup that makes
 * such links.
 */
#include "game/menus/rich_text_link_handler.h"

#include <fmt/format.h>

#include "engine/app.h"

namespace game {

void RichTextLinkHandler::OnClick(const engine::Pointer& pointer) {
    const auto link = _linkText->LinkAt(pointer.position);
    // Forgetting the link on the second tap lets a third one open it again, as does a tap beside
    // the links.
    if (!link || link->index == m_selectedLink) {
        m_selectedLink = kNoLink;
        return;
    }
    m_selectedLink = link->index;
    engine::Platform().device.OpenUrl(link->id);
}

std::string LinkMarkup(std::string_view address, std::string_view words, engine::Color color) {
    return fmt::format("<link={}><color=#{:06X}><u>{}</u></color></link>", address, color.ToRgb(), words);
}

}  // namespace game
