#pragma once

#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "rules/wallet.h"
#include "ui/button.h"

// The shop: the coins owned and the four families of items, each opening its item list. The
// back button, and closing the result of a purchase, lead back to the tank view.
class ShopScene : public engine::Layer {
public:
    static constexpr const char* kSceneName = "shop";
    static constexpr int kLayerZOrder = 0;
    static constexpr const char* kBackgroundPath = "Image/Scenes/Shop/Shop_back.png";

    static std::unique_ptr<engine::Scene> createScene();

    ShopScene();
    bool init() override;

    // Claims every touch; a button hit acts first, then its sound plays.
    bool onTouchBegan(const engine::Touch& touch);
    // Adds delta (negative for a purchase) to the coin count, shows it and stores it.
    void getCoin(int delta);
    // A fresh tank view, through the fade.
    void changeScene();

    int coinCount() const { return Wallet().shown(); }
    const engine::Label* coinLabel() const { return coinLabel_; }
    const std::vector<std::unique_ptr<Button>>& buttons() const { return buttons_; }

private:
    void onUpdateCoin(const engine::CustomEvent& event);

    std::vector<std::unique_ptr<Button>> buttons_;
    const char* soundPath_;
    engine::Label* coinLabel_ = nullptr;  // owned by the coin display
};
