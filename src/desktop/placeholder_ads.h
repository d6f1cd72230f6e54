#pragma once

#include "platform/ads_service.h"
#include "platform/network.h"

namespace desktop {

/// An ads service whose every ad is a marked placeholder with a countdown.
class PlaceholderAds final : public platform::AdsService {
public:
    static constexpr float kAdSeconds = 3;

    explicit PlaceholderAds(const platform::Network& network) : _network(network) {}

    void Initialize(std::function<void(bool succeeded)> done) override;
    void LoadRewardedAd(std::string_view unitId, LoadCallback done) override;

private:
    const platform::Network& _network;
};

}  // namespace desktop
