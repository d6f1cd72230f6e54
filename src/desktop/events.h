#pragma once

#include <SDL.h>

#include "engine/app.h"

namespace desktop {

/// Tells the app of the mouse, a finger, the wheel, Esc, the focus or the closing of a window of this size.
void Deliver(const SDL_Event& event, SDL_Point windowSize, engine::App& app);

}  // namespace desktop
