#pragma once

#include "engine/ads.h"

// The banner advertisement at the bottom of the tank view. The ad account is a setting of the
// player (three texts of decimal digits) that the ad service carries; the service refuses
// anything else.
class BannerAd {
public:
    BannerAd() = delete;

    // A banner of 320 x 50, centred, on the lower edge, scaled to the screen's shorter side.
    static constexpr int kBannerType = 1;
    static constexpr int kCentred = 1;
    static constexpr int kBottom = 0;

    using Account = engine::AdAccount;

    static const Account& readAccount();
    // Registers the account's inline spot and shows it; done each time a tank view is made.
    static void show();
};
