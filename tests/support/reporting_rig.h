#pragma once

#include <utility>

#include "game/core/analytics.h"
#include "support/rig.h"

namespace support {

/// An empty scene with the back end up, so that managers can be called directly and their reports read.
class ReportingRig : public Rig {
public:
    ReportingRig() { Boot(); }

    /// Starts anew after a kill: only what was flushed is still there.
    void Restart() {
        Kill();
        Boot();
    }

    /// The reports made since the last call.
    std::vector<std::string> TakeReports() { return std::exchange(backend.reports, {}); }

private:
    void Boot() {
        Start({{"Test", [](engine::Object&) {}}});
        engine::PerApp<game::BackendState>().isInitialized = true;
    }
};

}  // namespace support
