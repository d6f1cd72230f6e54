#pragma once

#include <string_view>

#include "engine/object.h"

namespace game {

/// What a scene binds a button to, so that a press sends a button event that tells where it happened.
class AnalyticsButtonEvent : public engine::Component {
public:
    /// With the scene's name.
    void SetButtonEvent(std::string_view eventName) const;
    /// With the level's id and number.
    void SetButtonEventForLevel(std::string_view eventName) const;
};

}  // namespace game
