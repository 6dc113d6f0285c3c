#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"
#include "engine/node.h"
#include "game/syringe.h"
#include "model/wf_manager.h"
#include "rules/item.h"
#include "rules/tank_rules.h"
#include "ui/button.h"
#include "ui/boxed_label.h"

// The tank view, where the game is played. It shows the tank with its four placed items, the
// water fleas, the syringe, the coins, the bait in use, the buttons and the banner, and drives
// the population: a spawn timer, a minute tick for rotting and the end of a bait, the catch-up
// of the time away, and catching by tap and drag.
//
// The rules (population, items, coins, timers) live in TankRules, which the layer drives and
// shows. The layer owns its plain objects (the rules, syringe, buttons); the scene graph owns every
// sprite and label, which the layer only refers to.
class GameScene : public engine::Layer {
public:
    // The screens the tank view leads to.
    enum scenes : std::int32_t {
        SCENE_PICTUREBOOK = 0,
        SCENE_SHOP = 1,
    };

    static constexpr const char* kSceneName = "game";
    static constexpr int kLayerZOrder = 10;

    static constexpr const char* kBackgroundPath = "Image/Scenes/Game/BackGround.png";

    static constexpr int kPopupZOrder = 1000;
    // The bait's minutes left, in the bait icon's points (the icon is drawn at 0.3): two lines
    // beside the icon, clear of the buttons to its right.
    static constexpr TextBox kBaitMinutesBox{75.0f, {300.0f, 230.0f}};
    static constexpr int kEventPopupZOrder = 1200;

    static std::unique_ptr<engine::Scene> createScene();

    GameScene();
    ~GameScene() override;

    bool init() override;
    void update(float dt) override;
    // The tank is saved before the scene leaves the stage.
    void onExit() override;

    // Water fleas before buttons; every touch is claimed.
    bool onTouchBegan(const engine::Touch& touch);
    // A drag catches every water flea it crosses; buttons are not tested.
    void onTouchMoved(const engine::Touch& touch);

    // The catch step for the water flea at an index of the population.
    void judgeAnimation(engine::Vec2 point, int index);
    // Adds coins, at most Wallet::kMaxCoin, shows and stores them.
    void getCoin(int amount);

    void makeTutorial();
    void makeEventPopup();
    void enterToBackGround();
    void enterToForeGround();
    void changeScene(scenes scene);

    // What the tank view shows, for its owner's tools and tests.
    std::int32_t getCoinCount() const { return rules_->coins(); }
    WF_Manager& getManager() const { return rules_->manager(); }
    Syringe& getSyringe() const { return *syringe_; }
    const std::vector<std::unique_ptr<Button>>& getButtons() const { return buttons_; }
    engine::Label* getCoinLabel() const { return coinLabel_; }
    engine::Sprite* getBaitIcon() const { return baitIcon_; }
    engine::Label* getBaitTimeLabel() const { return baitTimeLabel_; }
    float getSpawnTimer() const { return rules_->spawnTimer(); }

private:
    void addBackground();
    void addBaitIcon();
    void addItems();
    void addCoinDisplay();
    void registerEventHandlers();

    void showMinuteTick(const TankRules::Step& step);

    void onWaterFleaDead(engine::CustomEvent& event);
    void showAppliedBait(engine::CustomEvent& event);
    void setBaitShown(bool shown);
    void showCoin();

    std::unique_ptr<TankRules> rules_;
    std::unique_ptr<Syringe> syringe_;
    std::vector<std::unique_ptr<Button>> buttons_;
    engine::Label* coinLabel_ = nullptr;
    engine::Sprite* baitIcon_ = nullptr;
    engine::Label* baitTimeLabel_ = nullptr;
    const char* buttonSound_;
    const char* tapSound_;

    // The visible area when the scene was made, and its centre.
    engine::Vec2 origin_;
    engine::Size visible_;
    engine::Vec2 centre_;
};
