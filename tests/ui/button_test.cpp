/*
 * Builds real buttons on a running headless layer and checks their picture, place, label, hit area
 * and the event a tap sends. A button is given its parent when it is made and puts its sprite
 * there, so the fixture has the layer running before a test makes one. Taps are not simulated: the
 * tests ask spriteTapped or findTappedButton about a point and call tapAction themselves.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "common/game_font.h"
#include "engine/node.h"
#include "support/headless_stage.h"
#include "ui/button.h"

namespace {

// A button with any picture, counting its taps.
class CountingButton : public Button {
public:
    // The picture and the position are set before setSpriteData, and the label comes last because
    // it hangs on the sprite. With a missing picture addLabel runs without a sprite, and the first
    // test below relies on that going through.
    CountingButton(engine::Node& parent, const char* picture, engine::Vec2 position)
        : Button(parent) {
        setPicturePath(picture);
        setPosition(position);
        setSpriteData();
        addLabel("テスト", {20.0f, {200.0f, 50.0f}}, 0.0f);
    }
    void tapAction() override { ++taps; }
    int taps = 0;
};

class ButtonTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        layer_ = world().runPlainLayer();
    }

    engine::Layer& layer() { return *layer_; }

private:
    // A plain pointer that SetUp fills before each test; the fixture does not delete the layer.
    engine::Layer* layer_ = nullptr;
};

// An unknown name, an absolute path and a path that climbs out with two dots are all treated as a
// missing picture.
TEST_F(ButtonTest, MissingPictureIsLoggedAndNeverHit) {
    const char* const pictures[] = {"Image/Button/No_Such_bt.png", "/etc/hosts", "../Image/Button/Back_bt.png"};
    for (const char* picture : pictures) {
        // Otherwise the line logged for the picture before would satisfy the check for this one.
        world().clearLog();
        CountingButton button(layer(), picture, {100, 100});
        EXPECT_TRUE(world().logged("画像読み込み失敗")) << picture;
        EXPECT_EQ(button.sprite(), nullptr) << picture;
        EXPECT_FALSE(button.spriteTapped({100, 100})) << picture;
        // Moving a button must also work when it has no sprite, and must not give it a hit area.
        button.changePosition({200, 200});
        EXPECT_FALSE(button.spriteTapped({200, 200})) << picture;
    }
    // No half-made sprite or loose label may stay behind on the layer.
    EXPECT_TRUE(layer().children().empty());
}

TEST_F(ButtonTest, SpriteStandsAtThePositionWithTheLabelAtItsCentre) {
    CountingButton button(layer(), Button_Back::kPicturePath, {120, 340});
    ASSERT_NE(button.sprite(), nullptr);
    EXPECT_EQ(button.sprite()->parent(), &layer());
    EXPECT_EQ(button.sprite()->position(), (engine::Vec2{120, 340}));
    // With the anchor in the middle, the position is the sprite's centre, which is also where the
    // hit area is centred.
    EXPECT_EQ(button.sprite()->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(button.sprite()->localZOrder(), 0);
    EXPECT_FALSE(world().logged("画像読み込み失敗"));
}

TEST_F(ButtonTest, ChangePositionMovesTheHitArea) {
    Button_Close button(layer());
    ASSERT_NE(button.sprite(), nullptr);
    const engine::Vec2 oldCentre = button.position();
    // Far enough from the old centre that the two hit areas do not overlap; nearer, the last check
    // would fail although the button had moved.
    const engine::Vec2 newCentre{150, 150};
    button.changePosition(newCentre);

    EXPECT_EQ(button.position(), newCentre);
    EXPECT_EQ(button.sprite()->position(), newCentre);
    EXPECT_TRUE(button.spriteTapped(newCentre));
    EXPECT_FALSE(button.spriteTapped(oldCentre));
}

// The order in the vector decides, not the distance: 310 lies as near to one centre as to the
// other and goes to the first. With the picture 100 wide, the first button spans 250 to 350 and
// the second 270 to 370, so 320 + 50 - 1 = 369 belongs to the second alone.
TEST_F(ButtonTest, OnlyTheFirstOfOverlappingButtonsIsFound) {
    std::vector<std::unique_ptr<Button>> buttons;
    buttons.push_back(std::make_unique<CountingButton>(layer(), Button_Next::kPicturePath,
                                                       engine::Vec2{300, 300}));
    buttons.push_back(std::make_unique<CountingButton>(layer(), Button_Next::kPicturePath,
                                                       engine::Vec2{320, 300}));
    ASSERT_NE(buttons[0]->sprite(), nullptr);
    const engine::Size size = buttons[0]->sprite()->contentSize();
    ASSERT_GT(size.width, 40.0f);

    EXPECT_EQ(findTappedButton(buttons, {310, 300}), buttons[0].get());
    EXPECT_EQ(findTappedButton(buttons, {320 + size.width / 2 - 1, 300}), buttons[1].get());
    EXPECT_EQ(findTappedButton(buttons, {600, 900}), nullptr);
}

TEST_F(ButtonTest, GenericButtonsStandInPlaceAndSendTheirEvent) {
    using Factory = std::function<std::unique_ptr<Button>(engine::Node&)>;
    // One row for each button. labelDx is how far the label stands to the right of the sprite's
    // centre, so on a picture 100 wide the label of Button_Next is at 53 and that of Button_Prev
    // at 47.
    struct Case {
        Factory make;
        const char* picture;
        engine::Vec2 position;
        const char* event;
        const char* label;  // nullptr: no label
        float labelSize;
        float labelDx;
    };
    // The visible area is 750 x 1334 from the origin.
    const Case cases[] = {
        {[](engine::Node& p) { return std::make_unique<Button_Back>(p); }, "Image/Button/Back_bt.png",
         {100, 1184}, GameEvent::kChangeScene, "戻る", 35, 0},
        {[](engine::Node& p) { return std::make_unique<Button_Close>(p); }, "Image/Popup/Close.png",
         {375, 667}, GameEvent::kClosePopup, nullptr, 0, 0},
        {[](engine::Node& p) { return std::make_unique<Button_Next>(p); }, "Image/Button/R_bt.png",
         {600, 200}, GameEvent::kGoNext, "次", 30, 3},
        {[](engine::Node& p) { return std::make_unique<Button_Prev>(p); }, "Image/Button/L_bt.png",
         {50, 200}, GameEvent::kGoPrev, "前", 30, -3},
        {[](engine::Node& p) { return std::make_unique<Button_PictureBook>(p); },
         "Image/Button/Book_Button.png", {150, 1200}, GameEvent::kChangeScenePictureBook, nullptr, 0, 0},
        {[](engine::Node& p) { return std::make_unique<Button_Shop>(p); }, "Image/Button/Shop_Button.png",
         {450, 1200}, GameEvent::kChangeSceneShop, nullptr, 0, 0},
        {[](engine::Node& p) { return std::make_unique<Button_Start>(p); },
         "Image/Scenes/Title/Start.png", {375, 300}, GameEvent::kChangeScene, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        int sent = 0;
        // The listener holds a reference to this round's counter, so it has to be gone before the
        // round ends. Back and Start send the same event, and a listener left over from the first
        // would be called again with a dead counter.
        layer().addCustomEventListener(c.event, [&sent](engine::CustomEvent&) { ++sent; });
        const std::unique_ptr<Button> button = c.make(layer());
        ASSERT_NE(button->sprite(), nullptr);
        EXPECT_EQ(button->sprite()->picturePath(), c.picture);
        EXPECT_EQ(button->sprite()->position(), c.position);
        EXPECT_TRUE(button->spriteTapped(c.position));

        const auto& children = button->sprite()->children();
        if (c.label == nullptr) {
            EXPECT_TRUE(children.empty());
        } else {
            ASSERT_EQ(children.size(), 1u);
            // The static_cast below does not check the type, so the kind is asserted first.
            ASSERT_EQ(children[0]->kind(), engine::NodeKind::Label);
            const auto& label = static_cast<const engine::Label&>(*children[0]);
            const engine::Size size = button->sprite()->contentSize();
            EXPECT_EQ(label.text(), c.label);
            EXPECT_EQ(label.fontPath(), GameFont::kPath);
            EXPECT_EQ(label.fontSize(), c.labelSize);
            // A child's position is measured within its parent, hence half the sprite's size and
            // not the button's place on the layer.
            EXPECT_EQ(label.position(), (engine::Vec2{size.width * 0.5f + c.labelDx, size.height * 0.5f}));
        }

        button->tapAction();
        EXPECT_EQ(sent, 1);
        // Clears the layer for the next row. It comes after the last look at the sprite, which is
        // one of the children taken away.
        layer().removeAllChildren();
        layer().removeAllListeners();
    }
}

}  // namespace
