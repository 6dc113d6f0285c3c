/*
 * Decides whether the house banner shows and works out where it stands and how it looks; the
 * drawing is left to the caller. The constructor checks the account once, registration sorts spots
 * into accepted and refused, and show turns the banner on only for an accepted one, so a spot must
 * be registered before it is shown. The look, the hit test and the reserved band all take their
 * geometry from areaIn, so they agree at a given output size.
 */
#include "engine/house_banner.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kBannerAdType = 1;
constexpr float kBannerAspect = 50.0f / 320.0f;

// One banner line for the whole process, as there is one game.
std::string& bannerText() {
    static std::string text;
    return text;
}

}  // namespace

bool isDecimalDigits(const std::string& text) {
    // The empty check is needed because all_of is true for an empty range. A sign, a space or a
    // decimal point fails too.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

HouseBannerAds::HouseBannerAds(AdAccount account) : account_(std::move(account)) {
    accountValid_ = isDecimalDigits(account_.publisherId) && isDecimalDigits(account_.mediaId) &&
                    isDecimalDigits(account_.spotId);
    if (!accountValid_) {
        Log::writef(
            "ad account identifiers must be digits (publisher \"%s\", media \"%s\", spot "
            "\"%s\"): no banner",
            account_.publisherId.c_str(), account_.mediaId.c_str(), account_.spotId.c_str());
    }
}

void HouseBannerAds::registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                                      const std::string& spotId) {
    // The constructor has already logged the bad account, so later registrations stay quiet.
    if (!accountValid_) return;
    if (!isDecimalDigits(publisherId) || !isDecimalDigits(mediaId) || !isDecimalDigits(spotId)) {
        Log::writef(
            "ad spot refused, identifiers must be digits (publisher \"%s\", media \"%s\", "
            "spot \"%s\")",
            publisherId.c_str(), mediaId.c_str(), spotId.c_str());
        refusedSpots_.insert(spotId);
        return;
    }
    registeredSpots_.insert(spotId);
}

void HouseBannerAds::show(const std::string& spotId, int adType, int horizontalAlignment, int verticalAlignment,
                        bool adjustToScreenWidth) {
    // The house banner always stands centred on the bottom edge at the width of the window's
    // shorter side, which is what the game asks for; other placements are not offered.
    (void)horizontalAlignment;
    (void)verticalAlignment;
    (void)adjustToScreenWidth;
    if (!accountValid_ || refusedSpots_.count(spotId) != 0) return;
    if (registeredSpots_.count(spotId) == 0) {
        Log::writef("ad spot \"%s\" was not registered: no banner", spotId.c_str());
        return;
    }
    if (adType != kBannerAdType) {
        Log::writef("ad type %d is not offered: no banner", adType);
        return;
    }
    showing_ = true;
}

HouseBannerAds::Area HouseBannerAds::areaIn(Size output) {
    // As wide as the shorter side of the output (a phone turned sideways keeps its banner),
    // centred on the bottom edge.
    const float width = std::min(output.width, output.height);
    // An output of 640 by 960 gives a banner of 640 by 100 at (0, 860); turned to 960 by 640, the
    // banner keeps that size and stands at (160, 540).
    const float height = width * kBannerAspect;
    return {{(output.width - width) * 0.5f, output.height - height}, {width, height}};
}

HouseBannerAds::Look HouseBannerAds::lookIn(Size output) {
    const Area panel = areaIn(output);
    // At least one pixel, so the edge does not vanish in a tiny output. A panel 100 high gets an
    // edge of 6 and a fill 88 high.
    const float edge = std::max(1.0f, panel.size.height * 0.06f);
    const Area fill{{panel.origin.x + edge, panel.origin.y + edge},
                    {panel.size.width - 2 * edge, panel.size.height - 2 * edge}};
    // The look borrows the characters of the shared line, so it must be used before the next
    // setText, which can free or overwrite them.
    return {panel,
            fill,
            {226, 150, 40},
            {255, 222, 120},
            {90, 60, 20},
            text().c_str(),
            "fonts/rounded-x-mplus-1m-bold.ttf",
            panel.size.height * 0.42f};
}

void HouseBannerAds::setText(std::string text) { bannerText() = std::move(text); }

const std::string& HouseBannerAds::text() { return bannerText(); }

Vec2 HouseBannerAds::Look::textOrigin(Size textSize) const {
    return {panel.origin.x + (panel.size.width - textSize.width) * 0.5f,
            panel.origin.y + (panel.size.height - textSize.height) * 0.5f};
}

bool HouseBannerAds::covers(Vec2 outputPoint, Size output) const {
    if (!showing_) return false;
    const Area area = areaIn(output);
    // The left and top edges belong to the banner, the right and bottom ones do not: in 640 by
    // 960, y runs from 860 to just under 960.
    return outputPoint.x >= area.origin.x && outputPoint.x < area.origin.x + area.size.width &&
           outputPoint.y >= area.origin.y && outputPoint.y < area.origin.y + area.size.height;
}

float HouseBannerAds::bandHeight(Size output) const {
    return accountValid_ ? areaIn(output).size.height : 0.0f;
}

Letterbox fitBesideBanner(Size design, Size output, const HouseBannerAds* banner) {
    return Letterbox::fitAbove(design, output, banner != nullptr ? banner->bandHeight(output) : 0.0f);
}

}  // namespace engine
