/*
 * Appends each registration and show request to public vectors in call order, so a caller can read
 * back what was asked for. Nothing is displayed here, and repeated requests are kept as separate
 * entries.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ads.h"

namespace engine {

class RecordingAds final : public AdService {
public:
    struct Registration {
        std::string publisherId, mediaId, spotId;
    };
    struct Showing {
        std::string spotId;
        int adType = 0;
        int horizontalAlignment = 0;
        int verticalAlignment = 0;
        bool adjustToScreenWidth = false;
    };

    const AdAccount& account() const override { return accountSettings; }

    void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                            const std::string& spotId) override {
        registrations.push_back({publisherId, mediaId, spotId});
    }
    void show(const std::string& spotId, int adType, int horizontalAlignment, int verticalAlignment,
              bool adjustToScreenWidth) override {
        showings.push_back({spotId, adType, horizontalAlignment, verticalAlignment, adjustToScreenWidth});
    }

    // account() returns a reference to this field, so changing it also changes what a holder of
    // that reference reads.
    AdAccount accountSettings{"100001", "200002", "300003"};
    std::vector<Registration> registrations;
    std::vector<Showing> showings;
};

}  // namespace engine
