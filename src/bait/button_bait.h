#pragma once

#include <memory>

#include "bait/bait.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/button.h"

class WF_Manager;

// The bait button of the tank view: opens the bait popup over its parent.
class Button_Bait : public Button {
public:
    static constexpr const char* kPicturePath = "Image/Button/Food_Button.png";

    Button_Bait(engine::Node& parent, WF_Manager* manager);
    void tapAction() override;

private:
    WF_Manager* manager_;  // the tank view's
};

// One bait in the bait popup, with its price on a coin plate. A tap makes the bait and opens
// its confirmation over the tank view (the bait popup closes right after).
class Button_BaitChoice : public Button {
public:
    static constexpr int kConfirmZOrder = 1000;
    // The price tag's place in the bait's picture: across its bottom edge, a little right.
    static constexpr engine::Vec2 kPlatePosition{40.0f, 0.0f};

    void tapAction() override;

protected:
    Button_BaitChoice(engine::Node& parent, WF_Manager* manager, const char* picturePath, float dx, int price);
    virtual std::unique_ptr<Bait> makeBait(WF_Manager* manager) const = 0;
    // Runs once the confirmation is built, before it is shown.
    virtual void confirmationBuilt() const {}

private:
    WF_Manager* manager_;
};

class Button_BaitNormal : public Button_BaitChoice {
public:
    Button_BaitNormal(engine::Node& parent, WF_Manager* manager);

protected:
    std::unique_ptr<Bait> makeBait(WF_Manager* manager) const override;
};

class Button_BaitGood : public Button_BaitChoice {
public:
    Button_BaitGood(engine::Node& parent, WF_Manager* manager);

protected:
    std::unique_ptr<Bait> makeBait(WF_Manager* manager) const override;
    void confirmationBuilt() const override;
};

class Button_BaitRare : public Button_BaitChoice {
public:
    Button_BaitRare(engine::Node& parent, WF_Manager* manager);

protected:
    std::unique_ptr<Bait> makeBait(WF_Manager* manager) const override;
};

class Button_BaitSuperRare : public Button_BaitChoice {
public:
    Button_BaitSuperRare(engine::Node& parent, WF_Manager* manager);

protected:
    std::unique_ptr<Bait> makeBait(WF_Manager* manager) const override;
};

class Button_BaitUltraRare : public Button_BaitChoice {
public:
    Button_BaitUltraRare(engine::Node& parent, WF_Manager* manager);

protected:
    std::unique_ptr<Bait> makeBait(WF_Manager* manager) const override;
};
