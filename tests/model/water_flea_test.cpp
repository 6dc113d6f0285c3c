/*
 * Exercises single water fleas in a headless scene: what they write to the store when built, saved
 * or caught, when they count as rotted, what a tap hits, and how their sprites idle and leave the
 * layer. Most tests build fleas with createWF on a WF_Manager and reach them through getMadeWFs,
 * while the rot and idle-loop tests make a WaterFlea directly. The tests move time on themselves
 * with awayFor, runFrames and runFor, and check stored times against now().
 */
#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "model/water_flea.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "tank_fixture.h"

namespace {

using model_test::TankTest;

class WaterFleaTest : public TankTest {
protected:
    // Adds half the visible size to the visible origin, so the result also holds on a stage whose
    // visible area does not start at zero.
    engine::Vec2 centre() {
        const engine::Stage& stage = world().stage();
        return {stage.visibleOrigin().x + stage.visibleSize().width * 0.5f,
                stage.visibleOrigin().y + stage.visibleSize().height * 0.5f};
    }
};

TEST_F(WaterFleaTest, BuildingAKindEntersItInThePictureBookOnce) {
    WF_Manager manager(&layer());
    const std::int64_t firstSeen = now();
    manager.createWF(WF_KIND_ANGEL);
    EXPECT_TRUE(store().getBool(SaveData::getRegisterKey(WF_KIND_ANGEL)));
    EXPECT_EQ(SaveData::readTime(SaveData::getRegisterDayKey(WF_KIND_ANGEL)), firstSeen);

    // A day passes before the same kind is built again, so a second write of the date would show
    // as a value 86400 higher.
    world().awayFor(86400);
    manager.createWF(WF_KIND_ANGEL);
    EXPECT_EQ(SaveData::readTime(SaveData::getRegisterDayKey(WF_KIND_ANGEL)), firstSeen);
    EXPECT_FALSE(store().getBool(SaveData::getRegisterKey(WF_KIND_DEVIL)));
    // The devil kind was not built here, and a date that was not written reads as 0.
    EXPECT_EQ(SaveData::readTime(SaveData::getRegisterDayKey(WF_KIND_DEVIL)), 0);
}

TEST_F(WaterFleaTest, RotsFromItsRotTimeOn) {
    struct Case {
        std::int64_t rotTime, now;
        bool rotted;
    };
    // A rot time of 0 means none is set, so even 4000000000 does not rot it. Otherwise the limit
    // itself counts: with 1000, the flea is sound at 999 and rotted at 1000.
    const Case cases[] = {
        {0, 0, false}, {0, 4000000000, false}, {1000, 999, false}, {1000, 1000, true}, {1000, 1001, true},
        // Past 2038: times are 64-bit all the way.
        {4102444800, 4102444799, false}, {4102444800, 4102444800, true},
    };
    for (const Case& c : cases) {
        WaterFlea flea;
        flea.setRotTime(c.rotTime);
        EXPECT_EQ(flea.isRotted(c.now), c.rotted) << c.rotTime << " at " << c.now;
    }
    WaterFlea flea;
    flea.init();
    EXPECT_EQ(flea.getRotTime(), now() + 14400);
}

TEST_F(WaterFleaTest, SavedExistanceCountsFourHoursFromTheSave) {
    WF_Manager manager(&layer());
    // Raised before the flea is built, so that any share of it in the saved time would break the
    // expectation of exactly 14400 seconds.
    WF_Manager::rotPurchase = 120;
    manager.createWF(WF_KIND_SALARY);
    // Three of the four hours pass before the save. A rot time carried over from creation would
    // come out three hours short of the expected one.
    world().awayFor(3 * 3600);
    manager.getMadeWFs(0)->saveMyExistance(4);
    EXPECT_EQ(store().getInt(SaveData::getExistanceKey(4)), WF_KIND_SALARY);
    EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(4)), now() + 14400);
}

TEST_F(WaterFleaTest, EachCatchAddsOneToTheKindsCount) {
    WF_Manager manager(&layer());
    manager.createWF(WF_KIND_PUNK);
    for (int i = 0; i < 3; ++i) manager.getMadeWFs(0)->addRegisterNum();
    EXPECT_EQ(store().getInt(SaveData::getRegisterNumKey(WF_KIND_PUNK)), 3);
    EXPECT_EQ(store().getInt(SaveData::getRegisterNumKey(WF_KIND_NORMAL)), 0);
}

TEST_F(WaterFleaTest, HitRectangleIsTheUnscaledPictureWithItsEdges) {
    // A flea that was given no sprite must answer a tap with false.
    EXPECT_FALSE(WaterFlea().spriteTapped({0, 0}));

    WF_Manager manager(&layer());
    manager.createWF(WF_KIND_BIRD);
    WaterFlea& flea = *manager.getMadeWFs(0);
    engine::Sprite* sprite = flea.getSpriteData();
    ASSERT_NE(sprite, nullptr);
    // The idle actions would otherwise go on changing the position and scale that are set by hand
    // below.
    flea.stopActions();
    sprite->setPosition(300.5f, 400.0f);
    // The rectangle expected below is built from the content size alone, so a hit test that took
    // the scale into account would fail.
    sprite->setScale(2.0f);
    const int width = static_cast<int>(sprite->contentSize().width);
    const int height = static_cast<int>(sprite->contentSize().height);
    // The half width is an integer division, so an odd width leaves the rectangle off centre. A
    // picture 101 wide would span 250.5 to 351.5, which is 50 to the left of 300.5 and 51 to the
    // right.
    const float left = 300.5f - static_cast<float>(width / 2);
    const float bottom = 400.0f - static_cast<float>(height / 2);
    const float right = left + static_cast<float>(width);
    const float top = bottom + static_cast<float>(height);
    struct Case {
        engine::Vec2 point;
        bool hit;
    };
    // Both corners lie exactly on the edge and still count as hits, while a tenth of a point
    // beyond each side is a miss.
    const Case cases[] = {
        {{left, bottom}, true},          {{right, top}, true},           {{300.5f, 400.0f}, true},
        {{left - 0.1f, 400.0f}, false},  {{right + 0.1f, 400.0f}, false}, {{300.5f, bottom - 0.1f}, false},
        {{300.5f, top + 0.1f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(flea.spriteTapped(c.point), c.hit) << c.point.x << ", " << c.point.y;
}

// The idle loops re-arm from their own call steps. The water flea that started them is built,
// then moved into a list and destroyed; the loops must not notice.
TEST_F(WaterFleaTest, IdleLoopsOutliveTheWaterFleaThatStartedThem) {
    std::list<WaterFlea> tank;
    {
        // Held by a pointer local to this block, so the moved-from flea is destroyed before the
        // first frame runs. A loop that had kept its address would then be using freed memory.
        auto original = std::make_unique<WaterFlea>();
        original->setKindData(WF_Catalogue::getKind(WF_KIND_DRUNK));
        original->setMyPosition(14);
        original->setSpriteData();
        tank.push_back(std::move(*original));
    }
    // The sprite belongs to no layer yet. The flea hands it over here, and must still report the
    // same pointer once the layer holds it.
    engine::Sprite* sprite = layer().addChild(tank.back().takeUnplacedSprite());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(tank.back().getSpriteData(), sprite);
    EXPECT_EQ(sprite->position(), (centre() + engine::Vec2{50.0f, 50.0f}));

    // Both start outside the range the scale can reach, so the first sample replaces them.
    float smallest = 10.0f;
    float largest = 0.0f;
    std::vector<engine::Vec2> positions;
    for (int second = 0; second < 40; ++second) {
        // Scale and bounds are sampled every 5 frames, 12 times a second, while the position is
        // recorded once a second for the spread check at the end.
        for (int frame = 0; frame < 60; frame += 5) {
            world().runFrames(5);
            smallest = std::min(smallest, sprite->scaleX());
            largest = std::max(largest, sprite->scaleX());
            const engine::Vec2 p = sprite->position();
            // Drift targets lie around the centre; the hop adds at most 10 points on top.
            ASSERT_GE(p.x, centre().x - 250.5f);
            ASSERT_LE(p.x, centre().x + 250.5f);
            ASSERT_GE(p.y, centre().y - 120.5f);
            // The vertical range is lopsided: 120.5 points below the centre but 230.5 above it,
            // the latter with room for the hop.
            ASSERT_LE(p.y, centre().y + 230.5f);
        }
        positions.push_back(sprite->position());
    }
    // The pulse stays within 5 percent of a scale of 0.7, that is 0.665 to 0.735, with a little
    // slack for float rounding.
    EXPECT_GE(smallest, 0.7f * 0.95f - 1e-4f);
    EXPECT_LE(largest, 0.7f * 1.05f + 1e-4f);
    // A sprite stuck at 0.7 would pass the two limits above; these two prove that it really shrank
    // and grew.
    EXPECT_LT(smallest, 0.68f);
    EXPECT_GT(largest, 0.72f);
    // Forty seconds hold at least four drift legs.
    std::sort(positions.begin(), positions.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
    EXPECT_GT(positions.back().x - positions.front().x, 50.0f);
    // Actions still running after forty seconds show that the loops have re-armed themselves.
    EXPECT_GE(sprite->numberOfRunningActions(), 2u);
}

TEST_F(WaterFleaTest, TwoWaterFleasDrawTheirOwnNumbers) {
    WF_Manager manager(&layer());
    manager.createWF(WF_KIND_NORMAL);
    manager.createWF(WF_KIND_NORMAL);
    engine::Sprite* first = manager.getMadeWFs(0)->getSpriteData();
    engine::Sprite* second = manager.getMadeWFs(1)->getSpriteData();
    const engine::Vec2 firstStart = first->position();
    const engine::Vec2 secondStart = second->position();
    world().runFor(3.0);
    // Displacements are compared rather than positions, since the two fleas may start in different
    // places. Equal moves would mean that both followed the same random numbers.
    const engine::Vec2 firstMove = first->position() - firstStart;
    const engine::Vec2 secondMove = second->position() - secondStart;
    EXPECT_FALSE(firstMove == secondMove);
}

TEST_F(WaterFleaTest, CatchShowsTheBeakerThenTakesTheSpriteAway) {
    WF_Manager manager(&layer());
    manager.createWF(WF_KIND_REGENT);
    WaterFlea& flea = *manager.getMadeWFs(0);
    engine::Sprite* sprite = flea.getSpriteData();
    ASSERT_NE(sprite, nullptr);
    const engine::Vec2 where = sprite->position();
    flea.pickUpAnimation();

    EXPECT_EQ(sprite->picturePath(), "Image/WaterFlea/WF12/Capture_12.png");
    ASSERT_EQ(sprite->children().size(), 1u);
    const auto* beaker = static_cast<const engine::Sprite*>(sprite->children().front().get());
    EXPECT_EQ(beaker->picturePath(), "Image/Scenes/Game/Beaker.png");
    EXPECT_FLOAT_EQ(beaker->scaleX(), 0.85f);
    // The divisors are doubles, so the quotient is worked out in double precision and only then
    // narrowed to float.
    EXPECT_FLOAT_EQ(beaker->position().x, static_cast<float>(sprite->contentSize().width / 1.9));
    EXPECT_FLOAT_EQ(beaker->position().y, static_cast<float>(sprite->contentSize().height / 1.1));
    const auto& effects = world().audio().effects;
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].path, "Sounds/SE/SE_WF_Capture.mp3");
    EXPECT_FALSE(effects[0].loop);
    EXPECT_EQ(effects[0].pitch, 1.0f);
    EXPECT_EQ(effects[0].pan, 0.0f);
    EXPECT_EQ(effects[0].gain, 1.0f);
    EXPECT_EQ(world().audio().preloaded.back(), "Sounds/SE/SE_WF_Capture.mp3");

    // After 27 frames the caught sprite must still be in the layer at its old place, and after 33
    // it must be gone. At 60 frames a second, that puts the removal between 0.45 and 0.55 seconds.
    world().runFrames(27);
    EXPECT_EQ(sprite->parent(), &layer());
    EXPECT_EQ(sprite->position(), where);
    world().runFrames(6);
    EXPECT_TRUE(layer().children().empty());
    // Left in the tank by mistake, it no longer points at the freed sprite.
    EXPECT_EQ(flea.getSpriteData(), nullptr);
    EXPECT_EQ(manager.getTouchIndex(where), -1);
}

}  // namespace
