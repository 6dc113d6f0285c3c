#include "game/banner_ad.h"

#include <cstdlib>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

std::string setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0' ? std::string(value) : std::string(fallback);
}

}  // namespace

BannerAd::Account BannerAd::readAccount() {
    return {setting(kPublisherVariable, kDefaultPublisher), setting(kMediaVariable, kDefaultMedia),
            setting(kSpotVariable, kDefaultSpot)};
}

void BannerAd::show() {
    engine::Log::write("広告表示");
    const Account account = readAccount();
    engine::AdService& ads = engine::Engine::get().ads();
    ads.registerSpotInline(account.publisherId, account.mediaId, account.spotId);
    ads.show(account.spotId, kBannerType, kCentred, kBottom, true);
}
