#pragma once

#include "engine/events.h"
#include "ui/result_popup.h"

// The result of a bait: in use, or not enough coins. Only its close button closes it.
class Popup_BaitUsed : public ResultPopup {
public:
    static constexpr const char* kUsedPicturePath = "Image/Popup/Use.png";

    // Done: the coins sufficed and the bait is in use.
    explicit Popup_BaitUsed(bool done) : ResultPopup(done, kUsedPicturePath) {}

protected:
    bool onTouchBegan(const engine::Touch& touch) override;
};
