#pragma once

namespace platform {

class Network {
public:
    virtual ~Network() = default;

    /// Whether any network is attached. No server is contacted.
    virtual bool IsReachable() const = 0;
};

}  // namespace platform
