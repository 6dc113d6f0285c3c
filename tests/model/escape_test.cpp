#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "engine/engine.h"
#include "game/syringe.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "tank_fixture.h"

namespace {

using model_test::TankTest;

// A tank with a syringe, one water flea, and a listener that answers the death event as the
// game scene does: it removes the water flea it is given.
class EscapeTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        syringe_ = std::make_unique<Syringe>(&layer());
        syringe_->setSprites();
        syringe_->showSprite(SYRINGE_STATE_NORMAL);
        manager_ = std::make_unique<WF_Manager>(&layer());
        layer().addCustomEventListener(GameEvent::kWaterFleaDead, [this](engine::CustomEvent& event) {
            deaths_.push_back(event.userData());
            manager_->deleteWF(static_cast<WaterFlea*>(event.userData()));
        });
    }

    WaterFlea& escapee(int kind) {
        manager_->createWF(kind);
        return *manager_->getMadeWFs(manager_->getWFCount() - 1);
    }
    bool isChild(const engine::Node* node) {
        for (const auto& child : layer().children()) {
            if (child.get() == node) return true;
        }
        return false;
    }

    Syringe& syringe() { return *syringe_; }
    WF_Manager& manager() { return *manager_; }
    const std::vector<void*>& deaths() const { return deaths_; }

private:
    std::unique_ptr<Syringe> syringe_;
    std::unique_ptr<WF_Manager> manager_;
    std::vector<void*> deaths_;
};

TEST_F(EscapeTest, ThirteenStepsFromTheSyringeToTheDeathEvent) {
    WaterFlea& flea = escapee(WF_KIND_ZOMBIE);
    engine::Sprite* sprite = flea.getSpriteData();
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(syringe().getSyringeSprite(), nullptr);
    const engine::Vec2 needle = syringe().getSyringePosition();
    const engine::Vec2 origin = world().stage().visibleOrigin();
    const engine::Size size = world().stage().visibleSize();
    const engine::Vec2 centre{origin.x + size.width * 0.5f, origin.y + size.height * 0.5f};
    int frames = 0;
    auto runTo = [&](int frame) {
        world().runFrames(frame - frames);
        frames = frame;
    };

    flea.dropOutAnimation(&syringe());

    // Steps 1 and 2: into the needle, spinning and shrinking; no flag yet.
    runTo(30);
    EXPECT_FALSE(flea.getDeadFlag());
    EXPECT_FALSE(syringe().isBroken());
    EXPECT_LT(sprite->scaleX(), 0.7f * 0.7f);
    EXPECT_GT(sprite->rotation(), 300.0f);
    runTo(62);
    EXPECT_NEAR(sprite->position().x, needle.x, 0.01f);
    EXPECT_NEAR(sprite->position().y, needle.y, 0.01f);
    EXPECT_FALSE(flea.getDeadFlag());

    // Step 3 at 1.5 s: out of the broken syringe, above it, on top of everything.
    runTo(88);
    EXPECT_FALSE(flea.getDeadFlag());
    runTo(92);
    EXPECT_TRUE(flea.getDeadFlag());
    EXPECT_FALSE(flea.getEndLife());
    EXPECT_TRUE(syringe().isBroken());
    EXPECT_EQ(syringe().getBrokenSprite()->opacity(), 255);
    EXPECT_EQ(syringe().getEscapeSprite()->opacity(), 255);
    EXPECT_EQ(syringe().getSyringeSprite()->opacity(), 0);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 0.7f);
    EXPECT_EQ(sprite->localZOrder(), 100);
    EXPECT_EQ(sprite->picturePath(), "Image/WaterFlea/WF20/mijinko_20.png");

    // Step 4 ends at 2.8 s at the bottom left of the tank; step 5 makes it translucent.
    runTo(166);
    EXPECT_EQ(sprite->opacity(), 255);
    runTo(170);
    EXPECT_EQ(sprite->opacity(), 244);
    EXPECT_FLOAT_EQ(std::fmod(sprite->rotation(), 360.0f), 0.0f);
    EXPECT_NEAR(sprite->position().x, origin.x + 150.0f, 25.0f);
    EXPECT_NEAR(sprite->position().y, origin.y + size.height - 1020.0f, 25.0f);

    // Step 6 wanders until 7.0 s, then the water flea starts to die.
    runTo(418);
    EXPECT_TRUE(flea.getDeadFlag());
    EXPECT_FALSE(flea.getEndLife());
    runTo(422);
    EXPECT_FALSE(flea.getDeadFlag());
    EXPECT_TRUE(flea.getEndLife());
    EXPECT_GE(sprite->position().x, centre.x - 250.0f);
    EXPECT_LE(sprite->position().x, centre.x + 350.0f);
    EXPECT_GE(sprite->position().y, centre.y - 650.0f);
    EXPECT_LE(sprite->position().y, centre.y - 220.0f);
    // A catch is ignored from now on.
    flea.pickUpAnimation();
    EXPECT_TRUE(sprite->children().empty());

    // Step 9 at 7.5 s: the syringe is whole again, the dead picture, the death sound.
    runTo(448);
    EXPECT_TRUE(syringe().isBroken());
    runTo(452);
    EXPECT_FALSE(syringe().isBroken());
    EXPECT_EQ(syringe().getSyringeSprite()->opacity(), 255);
    EXPECT_EQ(sprite->picturePath(), "Image/WaterFlea/Dead.png");
    ASSERT_FALSE(world().audio().effects.empty());
    EXPECT_EQ(world().audio().effects.back().path, "Sounds/SE/SE_WF_Dead.mp3");
    // Greying since 5.8 s.
    EXPECT_LT(sprite->color().r, 200);
    EXPECT_GT(sprite->color().r, 125);

    // Steps 10 to 13 end at 8.5 s: faded out, removed, reported with the list entry's address.
    runTo(508);
    EXPECT_TRUE(isChild(sprite));
    EXPECT_TRUE(deaths().empty());
    EXPECT_EQ(manager().getWFCount(), 1);
    WaterFlea* const entry = &flea;
    runTo(512);
    EXPECT_FALSE(isChild(sprite));
    ASSERT_EQ(deaths().size(), 1u);
    EXPECT_EQ(deaths()[0], entry);
    EXPECT_EQ(manager().getWFCount(), 0);
    EXPECT_TRUE(model_test::cellsAreWhole(manager()));
    EXPECT_FALSE(world().logged("リストにないミジンコを削除"));
    EXPECT_FALSE(syringe().isBroken());
}

TEST_F(EscapeTest, TheSnowmanCarriesTheBeakerThroughItsEscape) {
    WaterFlea& flea = escapee(WF_KIND_SNOWMAN);
    engine::Sprite* sprite = flea.getSpriteData();
    flea.dropOutAnimation(&syringe());
    ASSERT_EQ(world().audio().effects.size(), 1u);
    EXPECT_EQ(world().audio().effects[0].path, "Sounds/SE/SE_WF_Capture.mp3");
    world().runFor(1.0);
    // The catch's own removal was cancelled.
    EXPECT_TRUE(isChild(sprite));
    world().runFor(6.0);
    ASSERT_EQ(sprite->children().size(), 1u);
    EXPECT_EQ(static_cast<const engine::Sprite*>(sprite->children()[0].get())->picturePath(),
              "Image/Scenes/Game/Beaker.png");
    world().runFor(2.0);
    EXPECT_EQ(deaths().size(), 1u);
}

TEST_F(EscapeTest, CaughtWhileFlyingOutStopsTheEscape) {
    WaterFlea& flea = escapee(WF_KIND_GHOST);
    engine::Sprite* sprite = flea.getSpriteData();
    flea.dropOutAnimation(&syringe());
    world().runFor(3.0);
    ASSERT_TRUE(flea.getDeadFlag());
    // What the game scene does for a tap on a water flea whose dead flag is set.
    flea.stopActions();
    flea.pickUpAnimation();
    syringe().showSprite(SYRINGE_STATE_NORMAL);
    manager().deleteWF(manager().getTouchIndex(sprite->position()));
    EXPECT_EQ(manager().getWFCount(), 0);
    world().runFor(8.0);
    EXPECT_FALSE(isChild(sprite));
    EXPECT_TRUE(deaths().empty());
    EXPECT_FALSE(syringe().isBroken());
}

TEST_F(EscapeTest, RottingDuringTheEscapeEndsItAtOnce) {
    WaterFlea& flea = escapee(WF_KIND_SICK);
    engine::Sprite* sprite = flea.getSpriteData();
    flea.dropOutAnimation(&syringe());
    world().runFor(4.0);
    world().awayFor(14400);
    manager().checkWF_Freshness();
    EXPECT_FALSE(isChild(sprite));
    ASSERT_EQ(manager().getWFCount(), 1);
    EXPECT_EQ(manager().getMadeWFs(0)->getMyId(), WF_KIND_ROT);
    EXPECT_EQ(manager().getMadeWFs(0)->getSpriteData()->localZOrder(), 50);
    world().runFor(10.0);
    EXPECT_TRUE(deaths().empty());
    EXPECT_EQ(manager().getWFCount(), 1);
    EXPECT_TRUE(model_test::cellsAreWhole(manager()));
}

TEST_F(EscapeTest, AWaterFleaRemovedMidEscapeIsNeverReported) {
    // Removed by index with its escape still running: the sprite finishes on its own, and the
    // death step finds no water flea to report.
    WaterFlea& flea = escapee(WF_KIND_BULB);
    engine::Sprite* sprite = flea.getSpriteData();
    flea.dropOutAnimation(&syringe());
    world().runFor(2.0);
    manager().deleteWF(0);
    world().runFor(7.0);
    EXPECT_FALSE(isChild(sprite));
    EXPECT_TRUE(deaths().empty());
    EXPECT_FALSE(syringe().isBroken());
    EXPECT_TRUE(model_test::cellsAreWhole(manager()));
}

TEST_F(EscapeTest, ASecondEscapeRestartsFromTheSyringe) {
    // A tap before the water flea reappears finds neither flag and starts the escape again.
    WaterFlea& flea = escapee(WF_KIND_CHICKEN);
    flea.dropOutAnimation(&syringe());
    world().runFor(1.0);
    flea.dropOutAnimation(&syringe());
    world().runFor(1.0);
    EXPECT_FALSE(flea.getDeadFlag());
    world().runFor(0.6);
    EXPECT_TRUE(flea.getDeadFlag());
    world().runFor(7.0);
    EXPECT_EQ(deaths().size(), 1u);
    EXPECT_EQ(manager().getWFCount(), 0);
}

}  // namespace
