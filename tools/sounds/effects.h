#pragma once

#include <vector>

#include "sounds/clip.h"

namespace sounds {

/// Every sound effect, in mono. Variants of one sound are numbered from `_1`; `jelly` is a loop.
std::vector<Clip> Effects();

}  // namespace sounds
