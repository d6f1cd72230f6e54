#include "scenes/screens.h"

namespace scenes {

void BuildLevelSelection(engine::Object&) {}

}  // namespace scenes
