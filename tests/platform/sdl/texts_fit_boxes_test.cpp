#include <string>

#include <gtest/gtest.h>

#include "app/text_boxes.h"
#include "engine/house_banner.h"
#include "engine/text_metrics.h"
#include "support/headless_stage.h"
#include "texts/texts.h"

// Every text of both languages in the box of its label (see app/text_boxes.h), measured with the
// desktop's SDL_ttf and the game font from the built Resources; the web's tests run the same
// check over the browser's measure.
namespace {

class TextsFitBoxesTest : public testing_support::HeadlessTest {};

TEST_F(TextsFitBoxesTest, EveryTextOfBothLanguagesFitsTheBoxOfItsLabel) {
    for (const Language language : Languages::kAll) {
        for (const std::string& fault : textsOutsideTheirBoxes(world().platform(), language)) ADD_FAILURE() << fault;
    }
}

// The banner is one line drawn by the window at its own size, neither broken nor shrunk.
TEST_F(TextsFitBoxesTest, TheBannerLineFitsTheBannerInBothLanguages) {
    const engine::HouseBannerAds::Look look = engine::HouseBannerAds::lookIn({750.0f, 1334.0f});
    const float pixelSize = static_cast<float>(engine::fontPixelSize(look.fontSize));
    for (const Language language : Languages::kAll) {
        const std::string line = Texts::get(TextKey::BannerText, language);
        const engine::Size drawn = world().platform().measureText(line, look.fontPath, pixelSize);
        EXPECT_LE(drawn.width, look.fill.size.width) << Languages::code(language) << " \"" << line << "\"";
        EXPECT_LE(drawn.height, look.fill.size.height) << Languages::code(language) << " \"" << line << "\"";
    }
}

}  // namespace
