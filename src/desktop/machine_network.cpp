/*
 * Answers whether the game counts as online: from the fixed mode, or else from the machine's
 * interfaces, whose last result is reused for a second.
 */
#include "desktop/machine_network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace desktop {
namespace {

bool IsAttached(const ifaddrs& entry) {
    const bool hasAddress =
        entry.ifa_addr && (entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6);
    // Loopback is in the mask but not in the expected value, so an interface that is up and
    // running but leads back to this machine doesn't count.
    return hasAddress && (entry.ifa_flags & (IFF_UP | IFF_RUNNING | IFF_LOOPBACK)) == (IFF_UP | IFF_RUNNING);
}

bool IsAnyInterfaceAttached() {
    ifaddrs* first = nullptr;
    // A failed query counts as offline.
    if (getifaddrs(&first) != 0) return false;
    bool attached = false;
    for (const ifaddrs* entry = first; entry && !attached; entry = entry->ifa_next) attached = IsAttached(*entry);
    freeifaddrs(first);
    return attached;
}

}  // namespace

bool MachineNetwork::IsReachable() const {
    if (_mode != NetworkMode::System) return _mode == NetworkMode::On;
    if (const auto now = std::chrono::steady_clock::now(); now >= _nextLook) {
        _attached = IsAnyInterfaceAttached();
        _nextLook = now + std::chrono::seconds{1};
    }
    return _attached;
}

}  // namespace desktop
