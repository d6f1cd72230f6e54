#pragma once

#include "engine/object.h"

namespace game {

/// On its first frame, runs the countdown of unlimited lives on fields of its own and logs each step.
class FunctionTester : public engine::Component {
public:
    /// How many steps to take.
    float forMins = 30;
    /// The length of one step.
    float elapsedTimeInMinutes = 1;
    bool hasUnlimitedEnergy = false;
    float unlimitedEnergyCountdownTimer = 0;

private:
    void OnFirstFrame() override;
    void TestStep(float diffInMinutes);
    void LogState(std::string_view when) const;
};

}  // namespace game
