/*
 * Builds the backmost canvas: an image, and the component that themes it.
 */
#include "scenes/background.h"

#include "game/menus/gears/apply_ui.h"
#include "scenes/kit.h"
#include "scenes/menus/wardrobe.h"

namespace scenes {

void AddBackground(engine::Object& root) {
    engine::Object& canvas = engine::Canvas::AddTo(root, "Background", kit::order::kBackground);
    // At least one theme must be authored, since front() needs an element.
    canvas.Add<engine::Image>(game::ApplyUI::PictureOf(*AuthoredThemes().Items.front()));
    canvas.Add<game::ApplyUI>();
}

}  // namespace scenes
