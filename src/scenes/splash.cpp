#include "scenes/screens.h"

namespace scenes {

void BuildSplash(engine::Object&) {}

}  // namespace scenes
