#pragma once

#include <string>

namespace engine {

// The ad account the game runs with: settings of the player, each a text of decimal digits.
struct AdAccount {
    std::string publisherId;
    std::string mediaId;
    std::string spotId;
};

// The banner advertisement service the tank view calls.
class AdService {
public:
    virtual ~AdService() = default;
    // The account settings the game registers its spot with.
    virtual const AdAccount& account() const = 0;
    virtual void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) = 0;
    virtual void show(const std::string& spotId, int adType, int horizontalAlignment,
                      int verticalAlignment, bool adjustToScreenWidth) = 0;
};

}  // namespace engine
