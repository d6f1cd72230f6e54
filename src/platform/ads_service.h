#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// A loaded ad, good for one showing. Dropping it destroys it; a showing under way still runs to its end.
class RewardedAd {
public:
    struct Events {
        /// The ad was watched to its end. `granted` is false when the service has no reward to give for it.
        std::function<void(bool granted)> onReward;
        /// The ad left the screen, watched or not. Comes after `onReward`.
        std::function<void()> onClosed;
        /// The ad could not take the screen; no other event follows.
        std::function<void(const std::string& error)> onFailed;
    };

    virtual ~RewardedAd() = default;

    virtual bool CanShow() const = 0;
    virtual void Show(Events events) = 0;
};

/// Answers arrive in a later frame, on the main thread.
class AdsService {
public:
    /// Gets the ad, or null and the reason.
    using LoadCallback = std::function<void(std::unique_ptr<RewardedAd> ad, const std::string& error)>;

    virtual ~AdsService() = default;

    virtual void Initialize(std::function<void(bool succeeded)> done) = 0;
    virtual void LoadRewardedAd(std::string_view unitId, LoadCallback done) = 0;
};

}  // namespace platform
