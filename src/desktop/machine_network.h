#pragma once

#include <chrono>

#include "platform/network.h"

namespace desktop {

enum class NetworkMode { On, Off, System };

/// Every service is local, so the network is what the player says it is, or what the machine's interfaces say.
class MachineNetwork final : public platform::Network {
public:
    explicit MachineNetwork(NetworkMode mode) : _mode(mode) {}

    bool IsReachable() const override;

private:
    NetworkMode _mode;
    /// The game may ask in every frame; the system is asked once a second.
    mutable std::chrono::steady_clock::time_point _nextLook;
    mutable bool _attached = false;
};

}  // namespace desktop
