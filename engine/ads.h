#pragma once

#include <string>

namespace engine {

// The banner advertisement service the tank view calls.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                    const std::string& spotId) = 0;
    virtual void show(const std::string& spotId, int adType, int horizontalAlignment,
                      int verticalAlignment, bool adjustToScreenWidth) = 0;
};

}  // namespace engine
