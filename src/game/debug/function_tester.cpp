/*
 * Simulates a countdown in one go within the first frame, logging the state before and after each
 * step. No real time passes; each step just subtracts a fixed number of minutes.
 */
#include "game/debug/function_tester.h"

#include <fmt/core.h>

#include "game/core/logger.h"

namespace game {

void FunctionTester::OnFirstFrame() {
    // A fractional count rounds up: 2.5 takes three steps.
    for (int step = 0; static_cast<float>(step) < forMins; ++step) TestStep(elapsedTimeInMinutes);
}

void FunctionTester::TestStep(float diffInMinutes) {
    ULogger::Log(fmt::format("Testing with diffInMinutes: {0}", diffInMinutes));
    LogState("Before");
    if (hasUnlimitedEnergy) {
        unlimitedEnergyCountdownTimer -= diffInMinutes;
        if (unlimitedEnergyCountdownTimer <= 0) {
            // Clamped so that an overshoot isn't kept: 0.5 left minus a step of 1 ends at 0, not
            // -0.5.
            unlimitedEnergyCountdownTimer = 0;
            hasUnlimitedEnergy = false;
            ULogger::Log(fmt::format("Current Energies Invoked : {0}", FlagText(hasUnlimitedEnergy)));
        }
    }
    LogState("After");
    ULogger::Log("\n");
}

void FunctionTester::LogState(std::string_view when) const {
    ULogger::Log(fmt::format("{0} - hasUnlimitedEnergy: {1}, unlimitedEnergyCountdownTimer: {2}", when,
                             FlagText(hasUnlimitedEnergy), unlimitedEnergyCountdownTimer));
}

}  // namespace game
