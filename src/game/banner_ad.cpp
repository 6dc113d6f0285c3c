/*
 * Registers the account's spot before showing it, since the show call names the spot by its id and
 * passes no other account data.
 */
#include "game/banner_ad.h"

#include "engine/engine.h"
#include "engine/log.h"

const BannerAd::Account& BannerAd::readAccount() { return engine::Engine::get().ads().account(); }

void BannerAd::show() {
    engine::Log::write("広告表示");
    const Account& account = readAccount();
    engine::AdService& ads = engine::Engine::get().ads();
    ads.registerSpotInline(account.publisherId, account.mediaId, account.spotId);
    ads.show(account.spotId, kBannerType, kCentred, kBottom, true);
}
