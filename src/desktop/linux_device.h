#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/log.h"

namespace desktop {

/// A desktop computer: it opens addresses, but neither shares nor vibrates.
class LinuxDevice final : public platform::Device {
public:
    /// `opener` is the program that is given an address as its one argument.
    explicit LinuxDevice(platform::Log& log, std::string opener = "xdg-open");

    const platform::DeviceInfo& Info() const override { return _info; }
    std::array<std::uint8_t, 16> NewIdentifier() override;

    void OpenUrl(std::string_view url) override;
    void ShareText(std::string_view chooserTitle, std::string_view text) override;

    bool HasVibrator() const override { return false; }
    void Vibrate(std::chrono::milliseconds /*duration*/) override {}
    void CancelVibration() override {}

private:
    platform::Log& _log;
    std::string _opener;
    platform::DeviceInfo _info;
    /// Openers that have yet to be waited for.
    std::vector<pid_t> _children;
};

}  // namespace desktop
