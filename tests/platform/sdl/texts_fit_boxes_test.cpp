#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "bait/popup_bait_confirm.h"
#include "common/game_font.h"
#include "engine/house_banner.h"
#include "engine/log.h"
#include "engine/text_fit.h"
#include "engine/text_metrics.h"
#include "game/game_scene.h"
#include "model/wf_catalogue.h"
#include "picturebook/popup_picture_book.h"
#include "rules/bait.h"
#include "save/time_manager.h"
#include "shop/popup_item_buy_confirm.h"
#include "support/headless_stage.h"
#include "texts/texts.h"
#include "ui/boxed_label.h"
#include "ui/button.h"
#include "ui/confirmation_popup.h"

// Every text of both languages, filled in at its widest, measured in the box and at the size of
// the label that shows it. The headless stage measures with the desktop's SDL_ttf and the game
// font from the built Resources. The web build lays text out with the same engine code over the
// same font file: only the width of one line (the canvas's measure) and the font's line spacing
// come from the browser, so its lines break where these do as long as the two measures agree
// (the boxes leave a few points for that).
namespace {

// 2026-12-31, a date with two-digit month and day (the tests run in UTC).
constexpr std::int64_t kWidestDate = 1798675200;

// A text as shown, and where it comes from: its key's number or its kind's.
struct ShownText {
    std::string source;
    std::string text;
};
using ShownTexts = std::vector<ShownText>;

// One kind of label: the texts it can show in the chosen language, and its box.
struct LabelKind {
    const char* name;
    ShownTexts (*texts)();
    TextBox box;
};

std::string keyName(TextKey key) { return "key " + std::to_string(static_cast<std::size_t>(key)); }

ShownTexts keyed(std::initializer_list<TextKey> keys) {
    ShownTexts texts;
    for (const TextKey key : keys) texts.push_back({keyName(key), Texts::get(key)});
    return texts;
}

// A text with one value filled in.
template <typename Value>
ShownTexts filled(TextKey key, Value value) {
    return {{keyName(key), engine::formatText(Texts::get(key), value)}};
}

ShownTexts kindNames() {
    ShownTexts texts = keyed({TextKey::UnknownKindName});
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        texts.push_back({"kind " + std::to_string(kind) + " name", Texts::kindName(kind)});
    }
    return texts;
}

ShownTexts kindDetails() {
    ShownTexts texts = keyed({TextKey::UnknownKindDetail});
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        texts.push_back({"kind " + std::to_string(kind) + " description", Texts::kindDetail(kind)});
    }
    return texts;
}

const LabelKind kLabelKinds[] = {
    {"copyright", [] { return keyed({TextKey::Copyright}); }, TitleScene::kCopyrightBox},
    {"back button", [] { return keyed({TextKey::BackButton}); }, Button_Back::kLabelBox},
    {"next button", [] { return keyed({TextKey::NextButton}); }, Button_Next::kLabelBox},
    {"previous button", [] { return keyed({TextKey::PreviousButton}); }, Button_Prev::kLabelBox},
    {"bait minutes",
     [] { return filled(TextKey::BaitMinutesLeft, Bait::kLongestEffectiveTime / 60); },
     GameScene::kBaitMinutesBox},
    {"answer buttons", [] { return keyed({TextKey::UseBait, TextKey::KeepBait, TextKey::Yes, TextKey::No}); },
     ConfirmationPopup::kAnswerBox},
    {"bait descriptions",
     [] {
         return keyed({TextKey::BaitNormalDetail, TextKey::BaitGoodDetail, TextKey::BaitRareDetail,
                       TextKey::BaitSuperRareDetail, TextKey::BaitUltraRareDetail});
     },
     PopupBaitConfirm::kDetailBox},
    {"bait hours",
     [] { return filled(TextKey::BaitEffectiveHours, Bait::kLongestEffectiveTime / 3600.0); },
     PopupBaitConfirm::kHoursBox},
    {"item explanations",
     [] {
         return keyed({TextKey::TankExplanation, TextKey::OrnamentExplanation, TextKey::PurifierExplanation,
                       TextKey::WaterweedExplanation});
     },
     Popup_ItemBuyConfirm::kExplainBox},
    {"item questions", [] { return keyed({TextKey::BuyQuestion, TextKey::PlaceQuestion}); },
     Popup_ItemBuyConfirm::kQuestionBox},
    {"kind number",
     [] {
         // The last kind's number, and the number shown for one that names no kind.
         ShownTexts texts = filled(TextKey::KindNumber, WF_Catalogue::kKindCount);
         texts.push_back(filled(TextKey::KindNumber, 99).front());
         return texts;
     },
     Popup_PictureBook::kNumberBox},
    {"kind names", kindNames, Popup_PictureBook::kNameBox},
    {"kind descriptions", kindDetails, Popup_PictureBook::kDetailBox},
    {"discovery date",
     [] {
         const std::string found = Texts::get(TextKey::DiscoveredOn);
         return ShownTexts{{keyName(TextKey::DateFormat), found + TimeManager::convertTimeToString(kWidestDate)},
                           {keyName(TextKey::UnknownDate), found + TimeManager::unknownDate()}};
     },
     Popup_PictureBook::kDateBox},
    {"catch count",
     [] { return filled(TextKey::CatchCount, std::numeric_limits<std::int32_t>::max()); },
     Popup_PictureBook::kCountBox},
};

class TextsFitBoxesTest : public testing_support::HeadlessTest {
protected:
    // What is wrong with the text in its box: nothing when it fits.
    std::optional<std::string> overflow(const std::string& text, TextBox box) {
        engine::Platform& platform = world().platform();
        const std::optional<float> size = engine::fittingFontSize(platform, text, GameFont::kPath, box.fontSize, box.box);
        if (!size) {
            const float smallest = box.fontSize * engine::kTextShrinkSteps[std::size(engine::kTextShrinkSteps) - 1];
            const engine::Size drawn = platform.measureText(
                platform.wrapText(text, GameFont::kPath, smallest, box.box.width), GameFont::kPath, smallest);
            std::ostringstream what;
            what << "overflows its " << box.box.width << "x" << box.box.height << " box even at size " << smallest
                 << ": " << drawn.width << "x" << drawn.height;
            return what.str();
        }
        return std::nullopt;
    }

    // Japanese was laid out by hand and must look as it always has: at its own size, broken
    // only where it breaks itself.
    std::optional<std::string> changedLook(const std::string& text, TextBox box) {
        engine::Platform& platform = world().platform();
        if (platform.wrapText(text, GameFont::kPath, box.fontSize, box.box.width) != text) {
            return std::string("would break at other places than its own");
        }
        const engine::Size drawn = platform.measureText(text, GameFont::kPath, box.fontSize);
        if (drawn.width > box.box.width || drawn.height > box.box.height) {
            std::ostringstream what;
            what << "would be set smaller: " << drawn.width << "x" << drawn.height << " in a " << box.box.width << "x"
                 << box.box.height << " box";
            return what.str();
        }
        return std::nullopt;
    }
};

TEST_F(TextsFitBoxesTest, EveryTextOfBothLanguagesFitsTheBoxOfItsLabel) {
    for (const Language language : Languages::kAll) {
        const ScopedLanguage chosen(language);
        for (const LabelKind& kind : kLabelKinds) {
            for (const ShownText& shown : kind.texts()) {
                const std::string where = std::string(Languages::code(language)) + ", " + kind.name + ", " +
                                          shown.source + " \"" + shown.text + "\":";
                if (const std::optional<std::string> fault = overflow(shown.text, kind.box)) {
                    ADD_FAILURE() << where << " " << *fault;
                }
                if (language != Language::Japanese) continue;
                if (const std::optional<std::string> fault = changedLook(shown.text, kind.box)) {
                    ADD_FAILURE() << where << " " << *fault;
                }
            }
        }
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
