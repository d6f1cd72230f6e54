#pragma once

#include "sounds/clip.h"

namespace sounds {

/// The background loop, in stereo: a slow waltz in D minor for music box, kalimba, pad and bass.
Clip Music();

}  // namespace sounds
