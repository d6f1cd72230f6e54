#pragma once

#include "scenes/kit.h"

namespace game {
class Speedometer;
}

namespace scenes::level_screen {

/// Adds the reward-multiplier meter, with its "Claim" button, as a row named "Meter".
game::Speedometer& BuildMeter(const kit::DialogPanel& dialog);

}  // namespace scenes::level_screen
