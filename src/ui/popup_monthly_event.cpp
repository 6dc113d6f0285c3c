/*
 * Announces the month with a single picture that a touch anywhere takes away. init() gets the
 * month number from MonthEvent, and setPopupEvent() turns it into a picture, or marks the popup to
 * close on entry when that picture cannot be loaded.
 */
#include "ui/popup_monthly_event.h"

#include <array>
#include <memory>

#include "engine/log.h"
#include "rules/month_event.h"

namespace {

constexpr std::array<const char*, 6> kEventPicturePaths = {
    "Image/Popup/Event_January.png", "Image/Popup/Event_February.png",
    "Image/Popup/Event_March.png",   "Image/Popup/Event_April.png",
    "Image/Popup/Event_May.png",     "Image/Popup/Event_June.png",
};

}  // namespace

const char* Popup_MonthlyEvent::picturePathOf(int month) {
    // Months count from 0: 0 is January and 5 is June, while 6 has no picture of its own and gets
    // the waiting one, as does a negative number.
    if (month < 0 || month >= static_cast<int>(kEventPicturePaths.size())) return kWaitingPicturePath;
    return kEventPicturePaths[static_cast<std::size_t>(month)];
}

bool Popup_MonthlyEvent::init() {
    if (!Popup::init()) return false;
    setPopupEvent(MonthEvent::storeCurrentMonth());
    return true;
}

void Popup_MonthlyEvent::setPopupEvent(int month) {
    engine::Log::writef("month : %d", month);
    std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(picturePathOf(month));
    if (!picture) {
        // Nothing to announce: an empty popup would only swallow the player's first touch.
        engine::Log::write("画像読み込み失敗");
        closeOnceShown();
        return;
    }
    picture->setPosition(visibleCentre());
    addChild(std::move(picture));
}

bool Popup_MonthlyEvent::onTouchBegan(const engine::Touch&) {
    // Unlike the base handler this one plays no sound, even when a sound path is set.
    closePopup();
    return true;
}
