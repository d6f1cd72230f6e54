#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace platform {

enum class DeviceKind { Android, IPhone, Other };

/// What there is to know about the device and the build that runs on it.
struct DeviceInfo {
    DeviceKind kind = DeviceKind::Other;
    std::string platformName;
    std::string name;
    std::string model;
    std::string osDescription;
    std::string osFamily;
    /// A hyphenated culture name such as "en-US", or a language alone.
    std::string culture;
    /// A two-letter region code.
    std::string region;
    std::string productName;
    std::string version;
    bool isDebugBuild = false;
    bool supportsVibration = false;
    /// The part of the screen that no notch or system bar covers.
    Rect safeArea{{0, 0}, kScreenSize};
};

class Device {
public:
    virtual ~Device() = default;

    virtual const DeviceInfo& Info() const = 0;
    /// 128 fresh random bits.
    virtual std::array<std::uint8_t, 16> NewIdentifier() = 0;

    /// Hands a web or mail address to the system. An empty one opens nothing.
    virtual void OpenUrl(std::string_view url) = 0;
    /// Offers plain text through the system's share chooser. Throws where there is none.
    virtual void ShareText(std::string_view chooserTitle, std::string_view text) = 0;

    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(std::chrono::milliseconds duration) = 0;
    virtual void CancelVibration() = 0;
};

}  // namespace platform
