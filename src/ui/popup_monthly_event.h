#pragma once

#include "engine/events.h"
#include "ui/popup.h"

// The announcement of this month's event, shown when the tank view is entered from the title.
// It remembers the month it announced, which also picks the seasonal kinds the bait favours,
// and goes away at the first touch anywhere, silently.
class Popup_MonthlyEvent : public Popup {
public:
    static constexpr const char* kWaitingPicturePath = "Image/Popup/Wait.png";

    // The month's picture: January to June have their own, every other value the waiting one.
    static const char* picturePathOf(int month);

    // The base step, then the current local month, 0 for January to 11, is stored and shown.
    bool init() override;
    void setPopupEvent(int month);

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
};
