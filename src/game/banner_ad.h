#pragma once

#include <string>

// The banner advertisement at the bottom of the tank view. The ad account is a setting of the
// player, three texts of decimal digits read from the environment; the ad service refuses
// anything else.
class BannerAd {
public:
    BannerAd() = delete;

    static constexpr const char* kPublisherVariable = "DAPHNIA_AD_PUBLISHER";
    static constexpr const char* kMediaVariable = "DAPHNIA_AD_MEDIA";
    static constexpr const char* kSpotVariable = "DAPHNIA_AD_SPOT";
    static constexpr const char* kDefaultPublisher = "100001";
    static constexpr const char* kDefaultMedia = "200002";
    static constexpr const char* kDefaultSpot = "300003";

    // A banner of 320 x 50, centred, on the lower edge, scaled to the screen's shorter side.
    static constexpr int kBannerType = 1;
    static constexpr int kCentred = 1;
    static constexpr int kBottom = 0;

    struct Account {
        std::string publisherId;
        std::string mediaId;
        std::string spotId;
    };

    static Account readAccount();
    // Registers the account's inline spot and shows it; done each time a tank view is made.
    static void show();
};
