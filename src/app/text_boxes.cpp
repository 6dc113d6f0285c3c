/*
 * Checks that label texts fit the boxes that the game's screens and popups declare for them. A
 * table pairs each kind of label with a function that produces its texts and with its TextBox;
 * textsOutsideTheirBoxes sets the language, walks the table and collects a message for each fault.
 * Every text goes through overflow, which accepts a reduced font size, and Japanese texts also
 * through changedLook, which accepts neither a smaller size nor an added line break.
 */
#include "app/text_boxes.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "app/title_scene.h"
#include "bait/popup_bait_confirm.h"
#include "common/game_font.h"
#include "engine/log.h"
#include "engine/text_fit.h"
#include "game/game_scene.h"
#include "model/wf_catalogue.h"
#include "picturebook/popup_picture_book.h"
#include "rules/bait.h"
#include "save/time_manager.h"
#include "shop/popup_item_buy_confirm.h"
#include "texts/texts.h"
#include "ui/boxed_label.h"
#include "ui/button.h"
#include "ui/confirmation_popup.h"

namespace {

// 2026-12-31 in UTC, a date with two-digit month and day.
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
    // A function and not a stored list, because the texts depend on the language, which is chosen
    // only when the check runs.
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
    // The text is a format string, so its placeholder has to match the type of the value: the bait
    // hours arrive as a double because they are divided by 3600.0, the catch count as a 32-bit
    // integer.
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

// A label is checked only if it has a row here. The boxes are the constants of the classes that
// show the labels, so a box changed there is checked at its new size without an edit here.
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
         // The date is joined to the DiscoveredOn text because both must fit the box together.
         // kWidestDate is midnight UTC, which is the 30th or 31st of December in every time zone,
         // so month and day keep two digits.
         return ShownTexts{{keyName(TextKey::DateFormat), found + TimeManager::convertTimeToString(kWidestDate)},
                           {keyName(TextKey::UnknownDate), found + TimeManager::unknownDate()}};
     },
     Popup_PictureBook::kDateBox},
    {"catch count",
     [] { return filled(TextKey::CatchCount, std::numeric_limits<std::int32_t>::max()); },
     Popup_PictureBook::kCountBox},
};

// What is wrong with the text in its box: nothing when it fits.
std::optional<std::string> overflow(engine::Platform& platform, const std::string& text, TextBox box) {
    if (engine::fittingFontSize(platform, text, GameFont::kPath, box.fontSize, box.box)) return std::nullopt;
    // The last entry of kTextShrinkSteps is taken as the smallest factor, so the steps must run
    // from large to small for the message to report the right size.
    const float smallest = box.fontSize * engine::kTextShrinkSteps[std::size(engine::kTextShrinkSteps) - 1];
    const std::string wrapped = platform.wrapText(text, GameFont::kPath, smallest, box.box.width);
    const engine::Size drawn = platform.measureText(wrapped, GameFont::kPath, smallest);
    std::ostringstream what;
    what << "overflows its " << box.box.width << "x" << box.box.height << " box even at size " << smallest << ": "
         << drawn.width << "x" << drawn.height;
    return what.str();
}

// Japanese was laid out by hand and must look as it always has: at its own size, broken only
// where it breaks itself.
std::optional<std::string> changedLook(engine::Platform& platform, const std::string& text, TextBox box) {
    // Any difference from the input means that wrapping added a break. The text is measured
    // unwrapped below, which matches what is drawn only once this test has passed.
    if (platform.wrapText(text, GameFont::kPath, box.fontSize, box.box.width) != text) {
        return std::string("would break at other places than its own");
    }
    const engine::Size drawn = platform.measureText(text, GameFont::kPath, box.fontSize);
    if (drawn.width <= box.box.width && drawn.height <= box.box.height) return std::nullopt;
    std::ostringstream what;
    what << "would be set smaller: " << drawn.width << "x" << drawn.height << " in a " << box.box.width << "x"
         << box.box.height << " box";
    return what.str();
}

}  // namespace

std::vector<std::string> textsOutsideTheirBoxes(engine::Platform& platform, Language language) {
    std::vector<std::string> faults;
    // Has to be a named object made before the loop: kind.texts() reads the texts in whichever
    // language is set at that moment, and an unnamed object would be gone before the first call.
    const ScopedLanguage chosen(language);
    for (const LabelKind& kind : kLabelKinds) {
        for (const ShownText& shown : kind.texts()) {
            const std::string where = std::string(Languages::code(language)) + ", " + kind.name + ", " + shown.source +
                                      " \"" + shown.text + "\": ";
            if (const std::optional<std::string> fault = overflow(platform, shown.text, kind.box)) {
                faults.push_back(where + *fault);
            }
            // Other languages may shrink and wrap, so the overflow test is enough for them. A
            // Japanese text can add two messages, one from each check.
            if (language != Language::Japanese) continue;
            if (const std::optional<std::string> fault = changedLook(platform, shown.text, kind.box)) {
                faults.push_back(where + *fault);
            }
        }
    }
    return faults;
}
