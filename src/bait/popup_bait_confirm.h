#pragma once

#include <memory>

#include "engine/events.h"
#include "rules/bait.h"
#include "ui/confirmation_popup.h"

// The question before a bait is used: its picture, description, how long it works and its
// price, with "use" and "stop" buttons. Using it shows the result over the tank view.
class PopupBaitConfirm : public ConfirmationPopup {
public:
    explicit PopupBaitConfirm(std::unique_ptr<Bait> bait) : bait_(std::move(bait)) {}

    // The panel's texts, in the panel's points: the description between the picture and the
    // buttons, and how long it works in the top right, clear of the price plate.
    static constexpr TextBox kDetailBox{30.0f, {420.0f, 180.0f}};
    static constexpr TextBox kHoursBox{25.0f, {220.0f, 40.0f}};

    void setPopupData() override;

    const Bait& bait() const { return *bait_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    std::unique_ptr<Bait> bait_;
};
