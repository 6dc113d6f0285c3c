#pragma once

#include <memory>
#include <vector>

#include "engine/events.h"
#include "ui/button.h"
#include "ui/popup.h"

class WF_Manager;

// The choice of bait: five baits with their prices in a frame. Any tap closes it; a tap on a
// bait first opens that bait's confirmation.
class Popup_Bait : public Popup {
public:
    static constexpr const char* kFramePicturePath = "Image/Scenes/Game/BaitFrame.png";
    static constexpr int kZOrder = 1000;

    // The manager is the tank view's; every bait button gets it.
    explicit Popup_Bait(WF_Manager* manager);

    // The base step, then the content.
    bool init() override;
    void setPopupData();

    const std::vector<std::unique_ptr<Button>>& buttons() const { return buttons_; }

protected:
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    std::vector<std::unique_ptr<Button>> buttons_;
    WF_Manager* manager_;
};
