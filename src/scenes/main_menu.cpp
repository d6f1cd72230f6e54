#include "scenes/screens.h"

namespace scenes {

void BuildMainMenu(engine::Object&) {}

}  // namespace scenes
