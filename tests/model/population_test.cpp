/*
 * Drives WF_Manager through filling, removal, rotting, saving and rebuilding, and checks the list
 * of water fleas against the free cells, the sprites, the store and the log. A water flea takes a
 * cell from the free list when it is built and the cell goes back when it is removed, so most
 * tests end by asking cellsAreWhole. The spawn modifiers are static and the constructor resets
 * them, so a test that needs one sets it after making its manager. Hours pass through awayFor or
 * through times written relative to now(). Managers made one after another share the layer and
 * pass their state on through the store.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "game/syringe.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "tank_fixture.h"

namespace {

using model_test::cellsAreWhole;
using model_test::TankTest;

// Lists the kinds from oldest to newest, because new water fleas are appended. Comparing whole
// vectors therefore checks the count and the order as well as the kinds.
std::vector<int> kindsOf(const WF_Manager& manager) {
    std::vector<int> kinds;
    for (const WaterFlea& flea : manager.getWFs()) kinds.push_back(flea.getMyId());
    return kinds;
}

class PopulationTest : public TankTest {};

// The statics are dirtied before the manager is made, so that the reset can only come from the
// constructor.
TEST_F(PopulationTest, ANewManagerHasEveryCellFreeAndResetsTheModifiers) {
    WF_Manager::rotPurchase = 60;
    WF_Manager::createPurchase = -30;
    Table::table[WF_KIND_KING] = 500;
    WF_Manager manager(&layer());
    EXPECT_EQ(manager.getWFCount(), 0);
    EXPECT_EQ(manager.getFreeCells().size(), 30u);
    EXPECT_TRUE(cellsAreWhole(manager));
    EXPECT_EQ(WF_Manager::rotPurchase, 0);
    EXPECT_EQ(WF_Manager::createPurchase, 0);
    EXPECT_EQ(Table::table, Table::kStartingTable);
    EXPECT_EQ(WF_Manager::wfProbability, WF_Manager::kDefaultProbability);
}

// The 30 s in rotPurchase lengthen the base life of 14400 s, which gives the 14430 in the table.
// It is set after the constructor, which would put it back to 0.
TEST_F(PopulationTest, BuiltWaterFleasTakeTheirKindsValues) {
    WF_Manager manager(&layer());
    WF_Manager::rotPurchase = 30;
    struct Case {
        int asked;
        WF_KIND_ID kind;
        std::int32_t price;
        std::int64_t life;
        bool logged;
    };
    // Kinds run from 0 to 60, so 61 is the first number past the end. It, 75 and -1 are logged and
    // built as the ordinary kind. A life of -1 stands for a water flea without a rot time, whose
    // getRotTime is 0.
    const Case cases[] = {
        {WF_KIND_KING, WF_KIND_KING, 10000, 14430, false},
        {WF_KIND_ROT, WF_KIND_ROT, 0, -1, false},
        {75, WF_KIND_NORMAL, 1, 14430, true},
        {-1, WF_KIND_NORMAL, 1, 14430, true},
        {61, WF_KIND_NORMAL, 1, 14430, true},
    };
    for (const Case& c : cases) {
        world().clearLog();
        // The builder takes its cell from the back of the free list, so the cell has to be read
        // before createWF removes it.
        const int cell = manager.getFreeCells().back();
        manager.createWF(c.asked);
        const WaterFlea& flea = manager.getWFs().back();
        EXPECT_EQ(flea.getMyId(), c.kind) << c.asked;
        EXPECT_EQ(flea.getPrice(), c.price) << c.asked;
        EXPECT_EQ(flea.getMyPosition(), cell) << c.asked;
        EXPECT_EQ(flea.getRotTime(), c.life < 0 ? 0 : now() + c.life) << c.asked;
        EXPECT_EQ(world().logged("作成種類が不明なので通常種を作成"), c.logged) << c.asked;
        EXPECT_FLOAT_EQ(flea.getSpriteData()->scaleX(), 0.7f);
        EXPECT_EQ(flea.getSpriteData()->localZOrder(), 50);
    }
    EXPECT_FALSE(manager.getWFs().begin()->getDeadFlag());
    EXPECT_FALSE(std::next(manager.getWFs().begin())->isDropOut());
}

TEST_F(PopulationTest, AFullTankTakesNoMore) {
    WF_Manager manager(&layer());
    for (int i = 0; i < 30; ++i) manager.createWF();
    EXPECT_EQ(manager.getWFCount(), 30);
    EXPECT_TRUE(manager.getFreeCells().empty());
    // Water fleas made without naming a kind lie at z-order 0, while those made with a kind,
    // rebuilt or turned rotten lie at 50.
    for (const WaterFlea& flea : manager.getWFs()) EXPECT_EQ(flea.getSpriteData()->localZOrder(), 0);
    manager.createWF();
    manager.createWF(WF_KIND_KING);
    EXPECT_EQ(manager.getWFCount(), 30);
    EXPECT_EQ(layer().children().size(), 30u);
    // The missing message shows that a full tank turns the call away before a cell is asked for.
    // Otherwise the fallback to cell 0 would put two water fleas on one cell.
    EXPECT_FALSE(world().logged("作成位置のリストが空です"));
    EXPECT_TRUE(cellsAreWhole(manager));

    // Asked anyway, the builder falls back to cell 0.
    world().clearLog();
    EXPECT_EQ(manager.getMakePos(), 0);
    EXPECT_TRUE(world().logged("作成位置のリストが空です"));
}

// Mixes creation, both ways of removal, rotting, catch-up and escapes in random order, and checks
// the cells after each step. The fixed seed makes the test's own choices repeat from run to run.
TEST_F(PopulationTest, CellsAreNeitherLostNorDuplicatedWhateverHappens) {
    Syringe syringe(&layer());
    syringe.setSprites();
    WF_Manager manager(&layer());
    // A finished escape removes its water flea from within runFrames, between the chosen
    // operations. Pointers are therefore fetched anew in each step and not kept for the next one.
    layer().addCustomEventListener(GameEvent::kWaterFleaDead, [&manager](engine::CustomEvent& event) {
        manager.deleteWF(static_cast<WaterFlea*>(event.userData()));
    });
    std::mt19937 choose(20260310);
    // The distribution includes both ends, hence below - 1: pick(8) gives 0 to 7. It must not be
    // called with 0, which would make an invalid range, so the cases that pick a water flea test
    // count first.
    auto pick = [&choose](int below) { return std::uniform_int_distribution<int>(0, below - 1)(choose); };
    WaterFlea stranger;
    int escapes = 0;
    for (int step = 0; step < 1500; ++step) {
        const int count = manager.getWFCount();
        switch (pick(8)) {
            case 0: manager.createWF(); break;
            case 1: manager.createWF(pick(61)); break;
            case 2:
                if (count > 0) manager.deleteWF(pick(count));
                break;
            case 3:
                if (count > 0) manager.deleteWF(manager.getMadeWFs(pick(count)));
                break;
            case 4: manager.deleteWF(&stranger); break;
            case 5:
                // One absence is at most 3999 s, less than a life of 14400 s, so water fleas rot
                // after several of these steps and the tank holds mixed ages meanwhile.
                world().awayFor(pick(4000));
                manager.checkWF_Freshness();
                break;
            case 6:
                if (count > 0) {
                    WaterFlea* flea = manager.getMadeWFs(pick(count));
                    // A water flea that has begun to die is left alone. One that is still escaping
                    // may be sent off again, which restarts its escape.
                    if (!flea->getEndLife()) {
                        flea->dropOutAnimation(&syringe);
                        ++escapes;
                    }
                }
                break;
            default: manager.createWFwithTime(pick(600)); break;
        }
        // Six frames are about 0.1 s, far shorter than an escape, so the following operations hit
        // water fleas in the middle of theirs.
        world().runFrames(6);
        ASSERT_LE(manager.getWFCount(), 30) << "step " << step;
        ASSERT_TRUE(cellsAreWhole(manager)) << "step " << step;
    }
    // Guards the test itself: without enough escapes, the removals through the death event would
    // hardly have been exercised.
    EXPECT_GT(escapes, 50);
    EXPECT_FALSE(world().logged("作成位置のリストが空です"));
}

TEST_F(PopulationTest, TimeAwayGivesOneAttemptPer120Seconds) {
    struct Case {
        std::int64_t away;
        int before;
        int after;
    };
    // Attempts are the whole number of 120 s spans: 3599 / 120 gives 29 and 3600 / 120 gives 30.
    // The capacity of 30 cuts off the rest, so 25 water fleas and the 10 attempts of 1200 s end at
    // 30, not 35.
    const Case cases[] = {
        {0, 0, 0},     {119, 0, 0},     {120, 0, 1},    {239, 0, 1},  {240, 0, 2},
        {3599, 0, 29}, {3600, 0, 30},   {500000, 0, 30}, {1200, 25, 30}, {1200, 29, 30},
    };
    for (const Case& c : cases) {
        WF_Manager manager(&layer());
        for (int i = 0; i < c.before; ++i) manager.createWF(WF_KIND_NORMAL);
        // The saved exit time has to agree with the seconds passed to createWFwithTime, so both
        // are derived from c.away.
        SaveData::writeTime(SaveKey::kExitTime, now() - c.away);
        manager.createWFwithTime(c.away);
        EXPECT_EQ(manager.getWFCount(), c.after) << c.away;
        EXPECT_TRUE(cellsAreWhole(manager)) << c.away;
    }
}

TEST_F(PopulationTest, CatchUpDrawsFromTheDefaultsOnceTheBaitHadRunOut) {
    // Saved weights under which only kind 5 comes: kind 0's chance is 1 in 2^31.
    for (int k = 0; k < WF_Catalogue::kKindCount; ++k) store().setInt(SaveData::getProbabilityKey(k), 0);
    // With this single weight the draw has 2147483647 + 1 = 2^31 outcomes, and only the outcome 0
    // falls to kind 0.
    store().setInt(SaveData::getProbabilityKey(WF_KIND_MULTIPLE), 2147483647);
    SaveData::writeTime(SaveKey::kExitTime, now() - 3600);
    // The attempt 600 s before the return falls exactly on the end of the bait.
    SaveData::writeTime(SaveKey::kBaitEndTime, now() - 600);

    WF_Manager manager(&layer());
    manager.createWFwithTime(3600);
    // The counts fit attempts at 0, 120, 240 and so on up to 3480 s after the exit. The bait ends
    // at 3000 s, so the 26 attempts from 0 to 3000 use the saved weights, the one on the boundary
    // included, and the 4 from 3120 on use the defaults.
    std::vector<int> expected(26, WF_KIND_MULTIPLE);
    expected.insert(expected.end(), 4, WF_KIND_NORMAL);
    EXPECT_EQ(kindsOf(manager), expected);
    EXPECT_EQ(WF_Manager::wfProbability, WF_Manager::kDefaultProbability);

    // With the bait still in force at the return, every attempt uses the saved weights, and
    // they stay in place for the items to be added on top.
    SaveData::writeTime(SaveKey::kBaitEndTime, now() + 60);
    WF_Manager later(&layer());
    later.createWFwithTime(600);
    EXPECT_EQ(kindsOf(later), std::vector<int>(5, WF_KIND_MULTIPLE));
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_MULTIPLE], 2147483647);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_NORMAL], 0);
}

// Slots are rebuilt in order, and -1 marks an empty one that is skipped without a message. A rot
// time equal to now() already counts as rotten (slot 4), while one second later does not (slot 3).
// Slots 1, 28 and 29 are given no rot time and still come back alive.
TEST_F(PopulationTest, RecreatingRebuildsTheSavedSlots) {
    store().setInt(SaveData::getExistanceKey(0), -1);
    store().setInt(SaveData::getExistanceKey(1), 75);
    store().setInt(SaveData::getExistanceKey(2), WF_KIND_CAT);
    SaveData::writeTime(SaveData::getRotKey(2), now() - 1);
    store().setInt(SaveData::getExistanceKey(3), WF_KIND_CAT);
    SaveData::writeTime(SaveData::getRotKey(3), now() + 1);
    store().setInt(SaveData::getExistanceKey(4), WF_KIND_DOG);
    SaveData::writeTime(SaveData::getRotKey(4), now());
    store().setInt(SaveData::getExistanceKey(5), WF_KIND_ROT);
    for (int slot = 6; slot < 30; ++slot) store().setInt(SaveData::getExistanceKey(slot), -1);
    // Slots 28 and 29 are missing altogether: they read as kind 0.
    for (int slot : {28, 29}) store().setInt(SaveData::getExistanceKey(slot), 0);

    WF_Manager manager(&layer());
    WF_Manager::rotPurchase = 120;
    manager.recreateWFs();
    EXPECT_EQ(kindsOf(manager), (std::vector<int>{WF_KIND_NORMAL, WF_KIND_ROT, WF_KIND_CAT, WF_KIND_ROT,
                                                  WF_KIND_ROT, WF_KIND_NORMAL, WF_KIND_NORMAL}));
    EXPECT_EQ(world().countLogged("作成種類が不明なので通常種を作成"), 1);
    // A rebuilt water flea gets a fresh life; the saved time only said whether it had rotted.
    EXPECT_EQ(manager.getMadeWFs(2)->getRotTime(), now() + 120 + 14400);
    EXPECT_EQ(manager.getMadeWFs(3)->getRotTime(), 0);
    for (const WaterFlea& flea : manager.getWFs()) EXPECT_EQ(flea.getSpriteData()->localZOrder(), 50);
    EXPECT_TRUE(cellsAreWhole(manager));
}

// Nothing is written to the store beforehand, and an absent slot reads as kind 0, so all 30 slots
// yield an ordinary water flea. Building the kind also registers it with the current time.
TEST_F(PopulationTest, TheFirstStartFillsTheTankWithOrdinaryWaterFleas) {
    WF_Manager manager(&layer());
    manager.recreateWFs();
    EXPECT_EQ(kindsOf(manager), std::vector<int>(30, WF_KIND_NORMAL));
    EXPECT_TRUE(store().getBool(SaveData::getRegisterKey(WF_KIND_NORMAL)));
    EXPECT_EQ(SaveData::readTime(SaveData::getRegisterDayKey(WF_KIND_NORMAL)), now());
    EXPECT_FALSE(store().getBool(SaveData::getRegisterKey(WF_KIND_ROCK)));
    manager.createWF(WF_KIND_NORMAL);
    EXPECT_EQ(manager.getWFCount(), 30);
}

TEST_F(PopulationTest, SavingWritesEverySlotAndRecreatingReadsItBack) {
    {
        WF_Manager empty(&layer());
        empty.saveWFsExistance();
        EXPECT_TRUE(world().logged("0匹分の存在を保存"));
        // Empty slots are written as -1 explicitly. Left unwritten, they would read as kind 0 and
        // fill the tank at the next start.
        for (int slot = 0; slot < 30; ++slot) EXPECT_EQ(store().getInt(SaveData::getExistanceKey(slot)), -1);
    }
    // A marker in a slot that stays empty: it survives the save, because rot times are written for
    // occupied slots only.
    SaveData::writeTime(SaveData::getRotKey(10), 12345);
    WF_Manager manager(&layer());
    for (int kind : {WF_KIND_MULTIPLE, WF_KIND_ROT, WF_KIND_REGENT}) manager.createWF(kind);
    world().awayFor(3600);
    manager.saveWFsExistance();
    EXPECT_TRUE(world().logged("3匹分の存在を保存"));
    for (int slot = 0; slot < 3; ++slot) {
        // The saved time is counted from the moment of saving, not from birth. The water fleas are
        // 3600 s old here, yet each slot gets the full 14400 s, the rotten one included.
        EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(slot)), now() + 14400) << slot;
    }
    for (int slot = 3; slot < 30; ++slot) EXPECT_EQ(store().getInt(SaveData::getExistanceKey(slot)), -1);
    EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(10)), 12345);

    WF_Manager restored(&layer());
    restored.recreateWFs();
    EXPECT_EQ(kindsOf(restored), (std::vector<int>{WF_KIND_MULTIPLE, WF_KIND_ROT, WF_KIND_REGENT}));

    // Not back within four hours of the save: everything comes back rotten.
    world().awayFor(14400);
    WF_Manager tooLate(&layer());
    tooLate.recreateWFs();
    EXPECT_EQ(kindsOf(tooLate), std::vector<int>(3, WF_KIND_ROT));
}

TEST_F(PopulationTest, TouchFindsTheNewestWaterFleaUnderThePoint) {
    WF_Manager manager(&layer());
    for (int i = 0; i < 4; ++i) manager.createWF(WF_KIND_NORMAL);
    // The first and third lie on the same spot and the fourth is shifted by 5, so three pictures
    // overlap around (200, 300) and only the list order decides between them.
    const engine::Vec2 spots[] = {{200, 300}, {500, 900}, {200, 300}, {205, 305}};
    for (int i = 0; i < 4; ++i) {
        WaterFlea* flea = manager.getMadeWFs(i);
        flea->stopActions();
        flea->getSpriteData()->setPosition(spots[i]);
    }
    const engine::Size size = manager.getMadeWFs(0)->getSpriteData()->contentSize();
    // A point 2 inside the lower left corner of the pictures at (200, 300). With a width of 100 it
    // has x = 152: the third picture starts at 150 and covers it, the fourth starts at 155 and
    // does not. The first covers it too, but is older.
    const engine::Vec2 onlyUnderTheThird{200.0f - static_cast<float>(static_cast<int>(size.width) / 2) + 2.0f,
                                         300.0f - static_cast<float>(static_cast<int>(size.height) / 2) + 2.0f};
    EXPECT_EQ(manager.getTouchIndex({200, 300}), 3);
    EXPECT_EQ(manager.getTouchIndex(onlyUnderTheThird), 2);
    EXPECT_EQ(manager.getTouchIndex({500, 900}), 1);
    EXPECT_EQ(manager.getTouchIndex({700, 50}), -1);
    // The higher index goes first, since removing 2 would move the water flea at 3 down to 2.
    manager.deleteWF(3);
    manager.deleteWF(2);
    EXPECT_EQ(manager.getTouchIndex({200, 300}), 0);
}

TEST_F(PopulationTest, RemovalByAddressOnlyComparesThePointer) {
    WF_Manager manager(&layer());
    manager.createWF(WF_KIND_AFRO);
    WaterFlea stranger;
    auto gone = std::make_unique<WaterFlea>();
    // The manager's own water flea is alive while this one is allocated, so the freed address
    // cannot equal that of a list entry. Reading through it would be undefined, hence hasWF and
    // deleteWF may compare addresses but not look inside.
    WaterFlea* dangling = gone.get();
    gone.reset();
    for (WaterFlea* foreign : {&stranger, dangling, static_cast<WaterFlea*>(nullptr)}) {
        world().clearLog();
        EXPECT_FALSE(manager.hasWF(foreign));
        manager.deleteWF(foreign);
        EXPECT_TRUE(world().logged("リストにないミジンコを削除"));
        EXPECT_EQ(manager.getWFCount(), 1);
    }
    WaterFlea* entry = manager.getMadeWFs(0);
    EXPECT_TRUE(manager.hasWF(entry));
    manager.deleteWF(entry);
    EXPECT_EQ(manager.getWFCount(), 0);
    EXPECT_TRUE(cellsAreWhole(manager));
}

TEST_F(PopulationTest, RemovalByIndexGivesTheCellBackAtEitherEnd) {
    WF_Manager manager(&layer());
    std::set<bool> ends;
    for (int i = 0; i < 40; ++i) {
        manager.createWF(WF_KIND_NORMAL);
        manager.createWF(WF_KIND_NORMAL);
        const int cell = manager.getMadeWFs(0)->getMyPosition();
        manager.deleteWF(0);
        // With one of the two water fleas still in the tank, 29 cells are free, so front and back
        // are different cells and the comparison tells the ends apart.
        ASSERT_TRUE(manager.getFreeCells().back() == cell || manager.getFreeCells().front() == cell);
        ends.insert(manager.getFreeCells().back() == cell);
        manager.deleteWF(0);
    }
    // Both true and false must have turned up. If either end is equally likely, 40 rounds at one
    // end have a chance of 1 in 2^39.
    EXPECT_EQ(ends.size(), 2u);

    world().clearLog();
    EXPECT_EQ(manager.getMadeWFs(0), nullptr);
    manager.deleteWF(0);
    manager.deleteWF(-1);
    // Index -1 yields the same message ending in 0, so the number in it is not the index asked
    // for.
    EXPECT_EQ(world().countLogged("その番号のミジンコはいません: 0"), 2);
    EXPECT_TRUE(cellsAreWhole(manager));
}

TEST_F(PopulationTest, RottedWaterFleasTurnIntoRottenOnes) {
    WF_Manager manager(&layer());
    manager.checkWF_Freshness();
    EXPECT_EQ(manager.getWFCount(), 0);

    for (int kind : {WF_KIND_ROCK, WF_KIND_LEG, WF_KIND_ARM}) manager.createWF(kind);
    std::vector<engine::Sprite*> oldSprites;
    for (const WaterFlea& flea : manager.getWFs()) oldSprites.push_back(flea.getSpriteData());
    // Two absences of 7200 s bring the first three to exactly 14400 s, the end of their life,
    // while the shark made in between is only half way.
    world().awayFor(7200);
    manager.createWF(WF_KIND_SHARK);
    world().awayFor(7200);
    manager.checkWF_Freshness();
    // Rotten water fleas are new entries appended at the end, so the shark, once last, is now
    // first. Indices and pointers taken before checkWF_Freshness no longer fit.
    EXPECT_EQ(kindsOf(manager), (std::vector<int>{WF_KIND_SHARK, WF_KIND_ROT, WF_KIND_ROT, WF_KIND_ROT}));
    EXPECT_EQ(layer().children().size(), 4u);
    for (const auto& child : layer().children()) {
        EXPECT_EQ(std::count(oldSprites.begin(), oldSprites.end(), child.get()), 0);
    }
    for (const WaterFlea& flea : manager.getWFs()) {
        if (flea.getMyId() != WF_KIND_ROT) continue;
        EXPECT_EQ(flea.getRotTime(), 0);
        EXPECT_FALSE(flea.isDropOut());
        EXPECT_EQ(flea.getPrice(), 0);
        EXPECT_EQ(flea.getSpriteData()->localZOrder(), 50);
    }
    EXPECT_TRUE(cellsAreWhole(manager));

    // A rot time of 0 means that nothing is left to rot: however long the absence, rotten water
    // fleas are not replaced again.
    world().awayFor(10000000);
    manager.checkWF_Freshness();
    EXPECT_EQ(kindsOf(manager), std::vector<int>(4, WF_KIND_ROT));
}

}  // namespace
