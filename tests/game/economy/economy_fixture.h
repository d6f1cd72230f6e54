#pragma once

#include <gmock/gmock.h>

#include "game/core/analytics.h"
#include "support/rig.h"

namespace support {

/// An app with an empty scene and its back end up.
class EconomyTest : public testing::Test, public Rig {
protected:
    EconomyTest() { Launch(); }

    /// Starts again on what was flushed.
    void Restart() {
        Kill();
        Launch();
    }

private:
    void Launch() {
        Start({{"Test", [](engine::Object&) {}}});
        engine::PerApp<game::BackendState>().isInitialized = true;
    }
};

}  // namespace support
