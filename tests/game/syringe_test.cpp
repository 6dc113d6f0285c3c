/*
 * Checks a syringe that puts three pictures into a layer, shows them by state and sucks a flea
 * into its needle. The fixture starts a plain layer, builds the syringe on it and calls
 * setSprites, so each test begins with the pictures in place and hidden. The tests read the
 * sprites back through the getters, and the animation test advances the world by counted frames.
 * The last test also builds a second syringe that has no layer.
 */
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/node.h"
#include "game/syringe.h"
#include "support/headless_stage.h"

namespace {

// The fixture owns the syringe but holds the layer only as a plain pointer from the world, so the
// layer must be running before the syringe is built on it.
class SyringeTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        layer_ = world().runPlainLayer();
        syringe_ = std::make_unique<Syringe>(layer_);
        syringe_->setSprites();
    }

    // Middle of the visible area. The visible origin is added because it need not be zero; the
    // expected positions are written as offsets from this point.
    engine::Vec2 centre() {
        const engine::Stage& stage = world().stage();
        return {stage.visibleOrigin().x + stage.visibleSize().width * 0.5f,
                stage.visibleOrigin().y + stage.visibleSize().height * 0.5f};
    }

    engine::Layer& layer() { return *layer_; }
    Syringe& syringe() { return *syringe_; }

private:
    engine::Layer* layer_ = nullptr;
    std::unique_ptr<Syringe> syringe_;
};

TEST_F(SyringeTest, ThreeHiddenPicturesInTheLayer) {
    struct Case {
        engine::Sprite* sprite;
        const char* picture;
        engine::Vec2 anchor;
        engine::Vec2 position;
        int z;
    };
    const Case cases[] = {
        {syringe().getSyringeSprite(), "Image/Scenes/Game/Syringe.png", {0, 0}, centre() + engine::Vec2{165, 180}, 0},
        {syringe().getBrokenSprite(), "Image/Scenes/Game/Broken.png", {0, 0}, centre() + engine::Vec2{125, 180}, 0},
        {syringe().getEscapeSprite(), "Image/Scenes/Game/Escape.png", {0.5f, 0.5f}, centre(), 50},
    };
    // Fatal on a wrong count, because the loop below indexes children 0 to 2.
    ASSERT_EQ(layer().children().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        ASSERT_NE(c.sprite, nullptr) << c.picture;
        EXPECT_EQ(layer().children()[i].get(), c.sprite) << c.picture;
        EXPECT_EQ(c.sprite->picturePath(), c.picture);
        EXPECT_EQ(c.sprite->anchorPoint(), c.anchor) << c.picture;
        EXPECT_EQ(c.sprite->position(), c.position) << c.picture;
        EXPECT_EQ(c.sprite->localZOrder(), c.z) << c.picture;
        EXPECT_EQ(c.sprite->opacity(), 0) << c.picture;
    }
    EXPECT_FALSE(syringe().isBroken());
}

TEST_F(SyringeTest, EachStateShowsItsPictures) {
    struct Case {
        std::int32_t state;
        std::uint8_t syringe, broken, escape;
        bool broke;
    };
    // States 2 and -1 show no picture at all, yet getState still gives them back. The closing 0
    // follows a state with nothing shown, which proves that the syringe picture comes back from 0
    // to 255.
    const Case cases[] = {
        {0, 255, 0, 0, false}, {1, 0, 255, 255, true}, {2, 0, 0, 0, false}, {-1, 0, 0, 0, false}, {0, 255, 0, 0, false},
    };
    for (const Case& c : cases) {
        syringe().showSprite(static_cast<SYRINGE_STATE>(c.state));
        EXPECT_EQ(syringe().getState(), c.state);
        EXPECT_EQ(syringe().isBroken(), c.broke) << c.state;
        EXPECT_EQ(syringe().getSyringeSprite()->opacity(), c.syringe) << c.state;
        EXPECT_EQ(syringe().getBrokenSprite()->opacity(), c.broken) << c.state;
        EXPECT_EQ(syringe().getEscapeSprite()->opacity(), c.escape) << c.state;
    }
    // Setting the state leaves the pictures alone.
    syringe().setState(SYRINGE_STATE_BROKEN);
    // The loop ended in state 0, so the opacities expected below are that state's 255 and 0,
    // although isBroken already answers for the new state.
    EXPECT_TRUE(syringe().isBroken());
    EXPECT_EQ(syringe().getSyringeSprite()->opacity(), 255);
    EXPECT_EQ(syringe().getBrokenSprite()->opacity(), 0);
}

TEST_F(SyringeTest, TheNeedleFollowsTheSyringeSprite) {
    // The needle lies 40 to the right of the sprite's position at the same height: 165 + 40 = 205
    // from the centre, and 10 + 40 = 50 after the move.
    EXPECT_EQ(syringe().getSyringePosition(), (centre() + engine::Vec2{205, 180}));
    syringe().getSyringeSprite()->setPosition(10, 20);
    EXPECT_EQ(syringe().getSyringePosition(), (engine::Vec2{50, 20}));
}

TEST_F(SyringeTest, SuckedFleaReachesTheNeedleThenVanishes) {
    engine::Sprite* flea = layer().addChild(engine::Sprite::create("Image/WaterFlea/WF3/mijinko_3.png"));
    ASSERT_NE(flea, nullptr);
    flea->setPosition(100, 200);
    flea->setScale(0.7f);
    // A long move is already running when the suction starts. If it went on, it would push the
    // flea off its path and the position checks below would fail.
    flea->runAction(engine::actions::moveBy(10.0f, {500, 500}));
    const engine::Vec2 needle = syringe().getSyringePosition();

    syringe().suckAnimation(flea);
    world().runFrames(30);
    EXPECT_NEAR(flea->position().x, 100 + (needle.x - 100) * 0.5f, 0.5f);
    world().runFrames(32);
    EXPECT_NEAR(flea->position().x, needle.x, 0.01f);
    EXPECT_NEAR(flea->position().y, needle.y, 0.01f);
    // The flea must not have shrunk away by the time it arrives, 62 frames in.
    EXPECT_GT(flea->scaleX(), 0.01f);
    world().runFrames(26);
    EXPECT_EQ(layer().children().size(), 4u);
    // After 88 frames the flea is close to five full turns (1800 degrees) and is still a child of
    // the layer.
    EXPECT_GT(flea->rotation(), 1700.0f);
    EXPECT_NEAR(flea->position().y, needle.y, 0.01f);
    world().runFrames(4);
    // The flea leaves the layer between frames 88 and 92, so its pointer must not be used from
    // here on.
    EXPECT_EQ(layer().children().size(), 3u);
    // The syringe itself never moved or changed.
    EXPECT_EQ(syringe().getSyringePosition(), needle);
    EXPECT_FALSE(syringe().isBroken());
}

TEST_F(SyringeTest, NothingToSuckIsNothingToDo) {
    // Nothing is checked after this call: returning from a null flea is the whole test.
    syringe().suckAnimation(nullptr);
    Syringe detached(nullptr);
    detached.setSprites();
    detached.showSprite(SYRINGE_STATE_BROKEN);
    EXPECT_TRUE(detached.isBroken());
    EXPECT_EQ(detached.getSyringeSprite(), nullptr);
    // Without a sprite to measure from, the needle is still reported at its starting place.
    EXPECT_EQ(detached.getSyringePosition(), (centre() + engine::Vec2{205, 180}));
}

}  // namespace
