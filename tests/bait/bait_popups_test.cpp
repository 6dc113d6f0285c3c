/*
 * Walks the bait popups on a headless stage, mostly by tapping as a player would: the bait button
 * opens the choice, a bait opens its confirmation, and the yes answer brings up the result. The
 * fixture puts a swallowing touch listener and an apply-bait event listener on one layer and
 * counts what reaches them, so a test sees whether a tap leaked past a popup or a bait took
 * effect. Each step replaces the popup before it, so popups are looked up afresh by class among
 * the layer's children. Coins and the bait's end time sit in the world's store and the
 * probabilities in a static of the manager, so tests set these before relying on them.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bait/button_bait.h"
#include "bait/popup_bait.h"
#include "bait/popup_bait_confirm.h"
#include "bait/popup_bait_used.h"
#include "common/game_events.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

// A stand-in for the tank view: a running layer with its manager and its own touch listener.
class BaitPopupTest : public testing_support::HeadlessTest {
protected:
    // The scene owns the layer and the stage takes over the scene, so layer_ is a plain pointer
    // that is good only while that scene lives. Both listeners are in place before the scene runs,
    // and the manager comes last because it is built on the layer.
    void SetUp() override {
        HeadlessTest::SetUp();
        std::unique_ptr<engine::Scene> scene = engine::Scene::create();
        layer_ = scene->addChild(engine::Layer::create());
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        // Counts the touches that got past whatever lies over the layer; a test whose popup should
        // hold its taps back expects this to stay at 0.
        listener->onTouchBegan = [this](const engine::Touch&) {
            ++screenTouches;
            return true;
        };
        layer_->addTouchListener(listener);
        layer_->addCustomEventListener(GameEvent::kApplyBait, [this](engine::CustomEvent&) { ++baitEvents; });
        world().stage().runWithScene(std::move(scene));
        manager_ = std::make_unique<WF_Manager>(layer_);
    }

    // The manager was given layer_, so it goes before the base class tears down. Left to the
    // fixture's destructor it would still be there after the base teardown.
    void TearDown() override {
        manager_.reset();
        HeadlessTest::TearDown();
    }

    // Every popup of one class on the tank view.
    template <class P>
    std::vector<P*> shown() const {
        std::vector<P*> found;
        // Only direct children are looked at, so a popup nested deeper is not found. The cast also
        // accepts classes derived from P.
        for (const auto& child : layer_->children()) {
            if (auto* popup = dynamic_cast<P*>(child.get())) found.push_back(popup);
        }
        return found;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. With no popup
    // or more than one it records a failure and returns null, so callers that go on to use the
    // pointer must check it first.
    template <class P>
    P* only() const {
        const std::vector<P*> found = shown<P>();
        EXPECT_EQ(found.size(), 1u);
        if (found.size() != 1) return nullptr;
        EXPECT_EQ(found[0]->localZOrder(), 1000);
        return found[0];
    }

    // A node's position is in its parent's space, so the parent converts it and the sprite must
    // have one. Scale counts here: an offset of 130 inside a panel scaled 1.2 becomes 156 in the
    // world.
    static engine::Vec2 worldCentre(const engine::Node& sprite) {
        return sprite.parent()->convertToWorldSpace(sprite.position());
    }

    // Gives the first label among the direct children, or null when there is none.
    static const engine::Label* labelIn(const engine::Node& node) {
        for (const auto& child : node.children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) return label;
        }
        return nullptr;
    }

    // The confirmation of the bait at a place in the bait popup, opened by a tap.
    PopupBaitConfirm* confirmationOf(int choice) {
        // The button is a temporary that is gone after this statement, while the popup it opened
        // stays on the layer.
        Button_Bait(*layer_, manager_.get()).tapAction();
        Popup_Bait* popup = only<Popup_Bait>();
        if (popup == nullptr) return nullptr;
        // The choice counts from 0. The bait's own position serves as the tap point without
        // conversion, unlike the answer buttons in the scaled panel, which need worldCentre().
        world().tap(popup->buttons()[static_cast<std::size_t>(choice)]->position());
        return only<PopupBaitConfirm>();
    }

    // The default of -1 keeps a missing key apart from a purse that really holds 0 coins.
    int coins() { return world().store().getInt(SaveKey::kPossessCoin, -1); }

    engine::Layer* layer_ = nullptr;
    std::unique_ptr<WF_Manager> manager_;
    // Both counters start at 0 in each test, because gtest builds a new fixture for each one. A
    // loop over cases that needs a fresh count has to reset it itself.
    int screenTouches = 0;
    int baitEvents = 0;
};

TEST_F(BaitPopupTest, BaitButtonOpensTheChoiceOfFiveBaitsWithTheirPrices) {
    Button_Bait button(*layer_, manager_.get());
    ASSERT_NE(button.sprite(), nullptr);
    EXPECT_EQ(button.sprite()->picturePath(), "Image/Button/Food_Button.png");
    EXPECT_EQ(button.position(), (engine::Vec2{300, 1200}));
    button.tapAction();
    Popup_Bait* popup = only<Popup_Bait>();
    ASSERT_NE(popup, nullptr);

    // The frame is found by its place as first child, and the cast below holds only while a sprite
    // stands there.
    const engine::Node* frame = popup->children()[0].get();
    EXPECT_EQ(static_cast<const engine::Sprite*>(frame)->picturePath(), "Image/Scenes/Game/BaitFrame.png");
    EXPECT_EQ(frame->position(), (engine::Vec2{375, 1007}));
    EXPECT_EQ(frame->rotation(), 180.0f);
    EXPECT_EQ(frame->scaleX(), 1.1f);

    struct Choice {
        const char* picture;
        engine::Vec2 position;
        engine::Vec2 plate;
        const char* price;
    };
    // The baits stand 145 apart around the middle one at 375: 85, 230, 375, 520, 665. The plate's
    // position is relative to its bait, so it is the same for all five.
    const Choice choices[] = {
        {"Image/Bait/Bait_1.png", {85, 997}, {40, 0}, "10"},
        {"Image/Bait/Bait_2.png", {230, 997}, {40, 0}, "100"},
        {"Image/Bait/Bait_3.png", {375, 997}, {40, 0}, "500"},
        {"Image/Bait/Bait_4.png", {520, 997}, {40, 0}, "1000"},
        {"Image/Bait/Bait_5.png", {665, 997}, {40, 0}, "1500"},
    };
    // An ASSERT, because the loop below indexes five buttons and must not run past a shorter list.
    ASSERT_EQ(popup->buttons().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Choice& c = choices[i];
        SCOPED_TRACE(c.picture);
        const engine::Sprite* sprite = popup->buttons()[i]->sprite();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->parent(), popup);
        EXPECT_EQ(sprite->picturePath(), c.picture);
        EXPECT_EQ(sprite->position(), c.position);
        ASSERT_EQ(sprite->children().size(), 1u);
        const auto* plate = static_cast<const engine::Sprite*>(sprite->children()[0].get());
        EXPECT_EQ(plate->picturePath(), "Image/Coin/Coin_back.png");
        EXPECT_EQ(plate->position(), c.plate);
        EXPECT_EQ(plate->scaleX(), 0.5f);
        ASSERT_EQ(plate->children().size(), 2u);
        const auto* coin = static_cast<const engine::Sprite*>(plate->children()[0].get());
        EXPECT_EQ(coin->picturePath(), "Image/Coin/Coin.png");
        // Anchored at its top left corner and placed at the plate's full height, the coin fills
        // the plate's top left corner whatever the picture's size.
        EXPECT_EQ(coin->anchorPoint(), (engine::Vec2{0, 1}));
        EXPECT_EQ(coin->scaleX(), 0.4f);
        EXPECT_EQ(coin->position(), (engine::Vec2{0, plate->contentSize().height}));
        const engine::Label* price = labelIn(*plate);
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->text(), c.price);
        EXPECT_EQ(price->fontSize(), 35.0f);
        // Anchored at its top right corner, the price keeps its right edge 15 inside the plate, so
        // a longer one such as 1500 grows to the left.
        EXPECT_EQ(price->anchorPoint(), (engine::Vec2{1, 1}));
        EXPECT_EQ(price->position(),
                  (engine::Vec2{plate->contentSize().width - 15, plate->contentSize().height}));
    }
}

TEST_F(BaitPopupTest, TapAwayFromTheBaitsClosesTheChoiceSilently) {
    Button_Bait(*layer_, manager_.get()).tapAction();
    // The point shares its x with the middle bait but lies 697 below the row at y 997, so it hits
    // none of them. The tap that closes the choice must not reach the layer as well, hence the
    // count of 0 at the end.
    world().tap({375, 300});
    EXPECT_TRUE(shown<Popup_Bait>().empty());
    EXPECT_TRUE(shown<PopupBaitConfirm>().empty());
    EXPECT_TRUE(world().audio().effects.empty());
    EXPECT_EQ(screenTouches, 0);
}

TEST_F(BaitPopupTest, TapOnABaitOpensItsConfirmationOverTheTankView) {
    struct Case {
        int choice;
        int price;
        const char* picture;
        const char* time;
        bool logsPopup;
    };
    // Only the second bait is expected to write the popup line to the log; the other four must
    // leave it out.
    const Case cases[] = {
        {0, 10, "Image/Bait/Bait_1.png", "効力：1.0時間", false},
        {1, 100, "Image/Bait/Bait_2.png", "効力：1.0時間", true},
        {2, 500, "Image/Bait/Bait_3.png", "効力：2.0時間", false},
        {3, 1000, "Image/Bait/Bait_4.png", "効力：1.0時間", false},
        {4, 1500, "Image/Bait/Bait_5.png", "効力：2.0時間", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The log and the sounds pile up across cases, so without clearing them the second bait's
        // log line would make the later cases fail.
        world().clearLog();
        world().audio().effects.clear();
        PopupBaitConfirm* confirm = confirmationOf(c.choice);
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(shown<Popup_Bait>().empty());
        // Opening the choice through tapAction() and tapping the bait make one sound between them.
        ASSERT_EQ(world().audio().effects.size(), 1u);
        EXPECT_EQ(world().audio().effects[0].path, "Sounds/SE/SE_Button.mp3");
        EXPECT_EQ(world().logged("ポップアップ"), c.logsPopup);
        EXPECT_EQ(confirm->bait().getPrice(), c.price);
        EXPECT_EQ(confirm->bait().getManager(), manager_.get());

        const engine::Sprite* panel = confirm->panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->picturePath(), "Image/Scenes/PictureBook/PopUp.png");
        EXPECT_EQ(panel->scaleX(), 1.2f);
        EXPECT_EQ(panel->position(), (engine::Vec2{375, 667}));
        const float w = panel->contentSize().width;
        const float h = panel->contentSize().height;
        // Collects only the panel's direct labels, in child order: the detail, then the time. The
        // captions of the answer buttons and the price are nested deeper, so the count stays at 2.
        std::vector<std::string> texts;
        for (const auto& child : panel->children()) {
            if (auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                texts.push_back(label->text());
                EXPECT_EQ(label->color(), engine::kBlack) << label->text();
            }
        }
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], confirm->bait().getDetail());
        EXPECT_EQ(texts[1], c.time);
        EXPECT_EQ(static_cast<const engine::Sprite*>(panel->children()[0].get())->picturePath(), c.picture);
        EXPECT_EQ(panel->children()[0]->position(), (engine::Vec2{w / 2, h / 2 + 100}));
        EXPECT_EQ(confirm->yesButton()->position(), (engine::Vec2{w / 2 - 130, h / 2 - 180}));
        EXPECT_EQ(confirm->noButton()->position(), (engine::Vec2{w / 2 + 130, h / 2 - 180}));
        EXPECT_EQ(labelIn(*confirm->yesButton())->text(), "使う");
        EXPECT_EQ(labelIn(*confirm->noButton())->text(), "やめる");
        // The plate is expected to be the panel's last child, as the bait's picture above is its
        // first; adding a child at either end breaks these lookups.
        const auto* plate = static_cast<const engine::Sprite*>(panel->children().back().get());
        EXPECT_EQ(plate->picturePath(), "Image/Coin/Coin_back.png");
        EXPECT_EQ(plate->position(), (engine::Vec2{100, h - 40}));
        EXPECT_EQ(plate->scaleX(), 0.8f);
        EXPECT_EQ(labelIn(*plate)->text(), std::to_string(c.price));

        // Without this the confirmation would still be on the layer when the next case opens its
        // own, and only() would find two.
        confirm->closePopup();
    }
}

// The panel's scale of 1.2 moves the centres of the answer areas but does not enlarge the areas:
// their half sizes come from contentSize(), which leaves scale out.
TEST_F(BaitPopupTest, AnswerAreasKeepTheButtonsUnscaledSizeOrAFingertipInsideTheScaledPanel) {
    PopupBaitConfirm* confirm = confirmationOf(2);
    ASSERT_NE(confirm, nullptr);
    for (const engine::Sprite* button : {confirm->yesButton(), confirm->noButton()}) {
        const bool yes = button == confirm->yesButton();
        SCOPED_TRACE(yes ? "yes" : "no");
        const engine::Vec2 c = worldCentre(*button);
        // The size is cut to a whole number and then halved as an integer, so an odd width loses
        // its half: 175 would give 87, not 87.5.
        const float halfW = static_cast<float>(static_cast<int>(button->contentSize().width) / 2);
        // 70 high: the area grows to a fingertip's 85 points (the stage's default) each way.
        const float halfH = std::max(static_cast<float>(static_cast<int>(button->contentSize().height) / 2), 42.5f);
        struct Case {
            engine::Vec2 point;
            bool inside;
        };
        // The edges belong to the area: two opposite corners exactly at the half sizes are inside,
        // and one unit further on any side is outside.
        const Case cases[] = {
            {c, true},
            {{c.x - halfW, c.y - halfH}, true},
            {{c.x + halfW, c.y + halfH}, true},
            {{c.x - halfW - 1, c.y}, false},
            {{c.x + halfW + 1, c.y}, false},
            {{c.x, c.y + halfH + 1}, false},
            {{c.x, c.y - halfH - 1}, false},
        };
        // Each point is put to both answers, so a point inside one button also proves that the
        // other does not claim it.
        for (const Case& k : cases) {
            EXPECT_EQ(confirm->selectYes(k.point), yes && k.inside) << k.point.x << ", " << k.point.y;
            EXPECT_EQ(confirm->selectNo(k.point), !yes && k.inside) << k.point.x << ", " << k.point.y;
        }
    }

    // Taps just outside the areas do nothing at all.
    world().audio().effects.clear();
    // 600 covers the price of 500, so a yes taken by mistake would show as 100 coins left.
    world().store().setInt(SaveKey::kPossessCoin, 600);
    for (const engine::Sprite* button : {confirm->yesButton(), confirm->noButton()}) {
        const engine::Vec2 c = worldCentre(*button);
        // 43.5 is the fingertip's half height of 42.5 plus 1, just above the area.
        world().tap({c.x, c.y + 43.5f});
    }
    EXPECT_EQ(only<PopupBaitConfirm>(), confirm);
    EXPECT_TRUE(world().audio().effects.empty());
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(screenTouches, 0);

    // The sounds were cleared before the missed taps, so the one sound counted below belongs to
    // this answer.
    world().tap(worldCentre(*confirm->noButton()));
    EXPECT_TRUE(shown<PopupBaitConfirm>().empty());
    EXPECT_TRUE(shown<Popup_BaitUsed>().empty());
    EXPECT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(baitEvents, 0);
}

TEST_F(BaitPopupTest, UsingABaitShowsTheResultOverTheTankView) {
    struct Case {
        int choice;
        int coins;
        const char* panel;
        int coinsAfter;
        int events;
    };
    // The two sides of the price check: 500 coins for a bait of 500 are just enough and leave 0,
    // while 99 for a bait of 100 fall one short and stay untouched.
    const Case cases[] = {
        {2, 500, "Image/Popup/Use.png", 0, 1},
        {1, 99, "Image/Popup/Not_money.png", 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        baitEvents = 0;
        world().audio().effects.clear();
        world().store().setInt(SaveKey::kPossessCoin, c.coins);
        // A value that the used bait replaces: entry 0 must read 10000 after a purchase and still
        // 3 after a refusal. The array is static and keeps its contents between cases, so it is
        // filled each time.
        WF_Manager::wfProbability.fill(3);
        PopupBaitConfirm* confirm = confirmationOf(c.choice);
        ASSERT_NE(confirm, nullptr);
        world().tap(worldCentre(*confirm->yesButton()));

        EXPECT_TRUE(shown<PopupBaitConfirm>().empty());
        Popup_BaitUsed* result = only<Popup_BaitUsed>();
        ASSERT_NE(result, nullptr);
        ASSERT_NE(result->panel(), nullptr);
        EXPECT_EQ(result->panel()->picturePath(), c.panel);
        EXPECT_EQ(result->panel()->position(), (engine::Vec2{375, 667}));
        const engine::Size size = result->panel()->contentSize();
        EXPECT_EQ(result->closeButton()->picturePath(), "Image/Popup/Close.png");
        EXPECT_EQ(result->closeButton()->position(), (engine::Vec2{size.width / 2, size.height / 7}));
        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_EQ(baitEvents, c.events);
        EXPECT_EQ(WF_Manager::wfProbability[0], c.events == 1 ? 10000 : 3);
        EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime) != 0, c.events == 1);
        // One sound for the choice, one for the answer.
        EXPECT_EQ(world().audio().effects.size(), 2u);

        // Only the close button closes the result; nothing beneath reacts meanwhile.
        const engine::Vec2 close = worldCentre(*result->closeButton());
        const float halfHeight =
            std::max(static_cast<float>(static_cast<int>(result->closeButton()->contentSize().height) / 2), 42.5f);
        // One tap just above the close button's area and one high above the panel; both must leave
        // the result open.
        world().tap({close.x, close.y + halfHeight + 1});
        world().tap({375, 1300});
        EXPECT_EQ(only<Popup_BaitUsed>(), result);
        world().tap(close);
        EXPECT_TRUE(shown<Popup_BaitUsed>().empty());
        // Still 2, so closing the result makes no sound of its own.
        EXPECT_EQ(world().audio().effects.size(), 2u);
        EXPECT_EQ(screenTouches, 0);
        // Clears the end time left by the purchase, as the refusal in the next case expects to
        // read 0.
        world().store().setInt64(SaveKey::kBaitEndTime, 0);
    }
}

}  // namespace
