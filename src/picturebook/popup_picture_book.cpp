#include "picturebook/popup_picture_book.h"

#include <cstdint>
#include <memory>
#include <string>

#include "common/game_font.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "model/wf_catalogue.h"
#include "picturebook/detail.h"
#include "save/save_data.h"
#include "save/time_manager.h"
#include "texts/texts.h"

namespace {

// What the popup shows for a number that names no kind.
constexpr int kUnknownNumber = 99;

std::unique_ptr<engine::Label> blackLabel(const std::string& text, TextBox box) {
    std::unique_ptr<engine::Label> label =
        boxedLabel(text, GameFont::kPath, box, engine::TextAlignment::Left, engine::VerticalAlignment::Top);
    label->setColor(engine::kBlack);
    return label;
}

// "発見日：" ("Found: ") and the local date the kind first appeared, or "不明" ("unknown") when
// the store has none or a date that cannot be shown.
std::string discoveryText(int kind) {
    const std::int64_t discovered = SaveData::readTime(SaveData::getRegisterDayKey(kind));
    return std::string(Texts::get(TextKey::DiscoveredOn)) +
           (discovered != 0 ? TimeManager::convertTimeToString(discovered) : TimeManager::unknownDate());
}

std::string catchCountText(int kind) {
    return engine::formatText(Texts::get(TextKey::CatchCount), SaveData::readCatchCount(kind));
}

}  // namespace

bool Popup_PictureBook::initWithKind(int kind) {
    if (!Popup::init()) return false;
    setPopupData(kind);
    return true;
}

void Popup_PictureBook::setPopupData(int kind) {
    std::unique_ptr<engine::Sprite> frame = engine::Sprite::create(kFramePicturePath);
    std::unique_ptr<engine::Label> date = blackLabel(discoveryText(kind), kDateBox);
    std::unique_ptr<engine::Label> count = blackLabel(catchCountText(kind), kCountBox);
    engine::Log::writef("ID:%d番の詳細を表示", kind);

    const bool known = WF_Catalogue::isKind(kind);
    const WF_KindRecord* record = known ? &WF_Catalogue::getKind(kind) : nullptr;
    std::unique_ptr<engine::Sprite> picture =
        engine::Sprite::create(known ? record->picturebookPath : Detail::kUnknownPicturePath);
    std::unique_ptr<engine::Label> detail =
        blackLabel(known ? Texts::kindDetail(kind) : Texts::get(TextKey::UnknownKindDetail), kDetailBox);
    std::unique_ptr<engine::Label> name =
        blackLabel(known ? Texts::kindName(kind) : Texts::get(TextKey::UnknownKindName), kNameBox);
    std::unique_ptr<engine::Label> number =
        blackLabel(engine::formatText(Texts::get(TextKey::KindNumber), known ? kind + 1 : kUnknownNumber), kNumberBox);

    // Without its frame the popup has nothing to show; it goes at once rather than swallow the
    // player's next tap unseen.
    if (!frame) {
        engine::Log::write("画像読み込み失敗");
        closeOnceShown();
        return;
    }
    frame->setScale(kFrameScale);
    const engine::Size size = frame->contentSize();
    const float w = size.width;
    const float h = size.height;

    if (picture) {
        picture->setPosition(w * 0.5f, h * 0.5f + 85.0f);
        frame->addChild(std::move(picture));
    } else {
        engine::Log::write("画像読み込み失敗");
    }

    detail->setPosition(w * 0.5f, h * 0.5f - 100.0f);
    frame->addChild(std::move(detail));

    number->setAnchorPoint({0.0f, 1.0f});
    number->setPosition(kMargin, h - kMargin);
    frame->addChild(std::move(number));

    name->setAnchorPoint({1.0f, 1.0f});
    name->setPosition(w - kMargin, h - kMargin);
    frame->addChild(std::move(name));

    // The count keeps the same margin from the bottom as the number and the name from the top,
    // clear of the panel's dotted border; the date stands 10 points above the top of the count.
    const float countHeight = count->contentSize().height;
    count->setAnchorPoint({1.0f, 0.0f});
    count->setPosition(w - kMargin, kMargin);
    frame->addChild(std::move(count));

    date->setAnchorPoint({1.0f, 0.0f});
    date->setPosition(w - kMargin, kMargin + countHeight + 10.0f);
    frame->addChild(std::move(date));

    frame->setPosition(visibleCentre());
    addChild(std::move(frame));
}
