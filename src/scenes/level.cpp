#include "scenes/screens.h"

namespace scenes {

void BuildLevel(engine::Object&, const std::string&, const LevelSource&) {}

}  // namespace scenes
