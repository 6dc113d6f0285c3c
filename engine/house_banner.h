#pragma once

#include <set>
#include <string>

#include "engine/ads.h"
#include "engine/geometry.h"
#include "engine/letterbox.h"

namespace engine {

bool isDecimalDigits(const std::string& text);

// The desktop's banner: a house banner drawn by the window along its bottom edge once the game
// has registered a spot and shown it. With an account whose identifiers are not all digits no
// banner ever shows.
class HouseBannerAds final : public AdService {
public:
    explicit HouseBannerAds(AdAccount account);

    void registerSpotInline(const std::string& publisherId, const std::string& mediaId,
                            const std::string& spotId) override;
    void show(const std::string& spotId, int adType, int horizontalAlignment, int verticalAlignment,
              bool adjustToScreenWidth) override;

    const AdAccount& account() const override { return account_; }
    bool isShowing() const { return showing_; }

    // Where the banner stands in an output of this size (y down): 320:50, as wide as the
    // output's shorter side, centred on the bottom edge.
    struct Area {
        Vec2 origin;
        Size size;
    };
    static Area areaIn(Size output);

    // How the banner is drawn in an output of this size, the same by every backend: a panel in
    // the edge colour, the fill inset by the edge's width, and one line of text in the ink
    // colour, centred on the panel.
    struct Look {
        Area panel;
        Area fill;
        Color3 edgeColor;
        Color3 fillColor;
        Color3 inkColor;
        const char* text;
        const char* fontPath;
        // In output pixels, before it is rounded to the font's pixel size.
        float fontSize;

        // Where text drawn at this size stands so that it is centred on the panel.
        Vec2 textOrigin(Size textSize) const;
    };
    static Look lookIn(Size output);
    // The banner's line of text. The engine has no words of its own: the game sets the line in
    // its language at launch and again when the player switches.
    static void setText(std::string text);
    static const std::string& text();
    // True while the banner shows and the point (y down) is on it.
    bool covers(Vec2 outputPoint, Size output) const;
    // The height of the band the game keeps free along the bottom edge for the banner: the
    // banner's height once the account can show one, so the game does not jump when the tank
    // view first asks for it; 0 with an account that never shows a banner.
    float bandHeight(Size output) const;

private:
    AdAccount account_;
    bool accountValid_ = false;
    std::set<std::string> registeredSpots_;
    // Spots whose registration was refused (and logged): showing them stays quiet.
    std::set<std::string> refusedSpots_;
    bool showing_ = false;
};

// Where the game's view stands in an output of this size: fitted above the banner's band, so
// the banner never covers the game in any window shape. No banner service: the whole output.
Letterbox fitBesideBanner(Size design, Size output, const HouseBannerAds* banner);

}  // namespace engine
