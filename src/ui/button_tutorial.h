#pragma once

#include "engine/node.h"
#include "ui/button.h"

// The help button of the tank view: opens the tutorial's first page over its parent, so the
// tutorial can be read again at any time.
class Button_Tutorial : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/Help2_Button.png";
    static constexpr int kPageZOrder = 1000;

    explicit Button_Tutorial(engine::Node& parent);
    void tapAction() override;
};
