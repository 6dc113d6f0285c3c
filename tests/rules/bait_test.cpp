/*
 * Checks what applying each of the five baits does to the save store, the weights in
 * WF_Manager::wfProbability and the bonuses in Table::table. applyEffect() works from the stored
 * coins and event month. If the coins suffice, it takes the price, resets the weights, adds the
 * bait's rules to the bonuses and stores the end time, then sends one event and only afterwards
 * stores the icon path. Weights and bonuses are static and shared between tests, so a test that
 * depends on their starting values sets them first.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/game_events.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "rules/bait.h"
#include "save/save_data.h"
#include "support/line_breaks.h"
#include "support/population_test.h"

namespace {

using MakeBait = std::function<std::unique_ptr<Bait>(WF_Manager*)>;

// Expected values for one bait class, with a factory because each class has its own constructor.
// The time is in seconds.
struct Kind {
    const char* name;
    MakeBait make;
    int price;
    int seconds;
    const char* picture;
};

// The order matters: the detail texts in the first test are matched to this list by index. The
// list also supplies the parameters of BaitPriceTest.
const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {"BaitNormal", [](WF_Manager* m) { return std::make_unique<BaitNormal>(m); }, 10, 3600, "Image/Bait/Bait_1.png"},
        {"BaitGood", [](WF_Manager* m) { return std::make_unique<BaitGood>(m); }, 100, 3600, "Image/Bait/Bait_2.png"},
        {"BaitRare", [](WF_Manager* m) { return std::make_unique<BaitRare>(m); }, 500, 7200, "Image/Bait/Bait_3.png"},
        {"BaitSuperRare", [](WF_Manager* m) { return std::make_unique<BaitSuperRare>(m); }, 1000, 3600,
         "Image/Bait/Bait_4.png"},
        {"BaitUltraRare", [](WF_Manager* m) { return std::make_unique<BaitUltraRare>(m); }, 1500, 7200,
         "Image/Bait/Bait_5.png"},
    };
    return all;
}

const Kind& kind(const std::string& name) {
    for (const Kind& k : kinds()) {
        if (name == k.name) return k;
    }
    // An unknown name throws, so a misspelt row in a case table fails its test instead of picking
    // another bait.
    throw std::invalid_argument(name);
}

class BaitTest : public testing_support::PopulationTest {
protected:
    // Rules in the notation "group:+fluctuation", separated by spaces; every rule is for row 0.
    static std::string rulesOf(const Bait& bait) {
        // Rules appear in list order, so a changed order fails the comparison as well. A rule for
        // group 1 and one for group 4, each adding 100, give "1:+100 4:+100". A rule for another
        // row gets a "row" prefix, which no expected text contains.
        std::ostringstream text;
        for (const auto& rule : bait.getTableDataList()) {
            if (text.tellp() > 0) text << ' ';
            if (rule->getTableId() != 0) text << "row" << rule->getTableId() << ' ';
            text << rule->getTargetNumber() << ":+" << rule->getFluctuation();
        }
        return text.str();
    }

    engine::Store& store() { return world().store(); }
};

TEST_F(BaitTest, EveryKindHasItsPriceTimePictureAndDetail) {
    const char* const details[] = {
        "その辺の店で買える薬。\nたまに変なミジンコが\n生まれる。",
        "学校の研究等でも\n使われている薬。\n安価だが効果はそれなり。",
        "ミジンコの変異を促す薬。\n少し高いが\n値段相応の効果がある。",
        "最新の研究で作られた薬。\n発見報告は少ないが\n新種のミジンコの出現が\n確認されている。",
        "ミジンコの変化を促す劇薬。\nとても希少なミジンコの\n発見が期待できる。",
    };
    for (std::size_t i = 0; i < kinds().size(); ++i) {
        const Kind& k = kinds()[i];
        const std::unique_ptr<Bait> bait = k.make(manager_.get());
        EXPECT_EQ(bait->getKind(), 0) << k.name;
        EXPECT_EQ(bait->getPrice(), k.price) << k.name;
        EXPECT_EQ(bait->getEffectiveTime(), k.seconds) << k.name;
        EXPECT_STREQ(bait->getSpritePath(), k.picture) << k.name;
        EXPECT_STREQ(bait->getDetail(), details[i]) << k.name;
        EXPECT_EQ(testing_support::linesStartingBadly(bait->getDetail()), std::vector<std::string>{}) << k.name;
        EXPECT_EQ(bait->getManager(), manager_.get()) << k.name;
        // A new bait has no rules yet; they appear when applyEffect() runs.
        EXPECT_TRUE(bait->getTableDataList().empty()) << k.name;
    }
}

TEST_F(BaitTest, RulesForEveryGradeAndMonth) {
    struct Case {
        const char* kind;
        std::vector<int> months;
        const char* rules;
    };
    // Months 6 to 11 have no event groups, and values outside 0 to 11 are treated the same way,
    // leaving only the rules for groups 1 to 3.
    const std::vector<int> noEvent = {6, 7, 8, 9, 10, 11, -1, 12, 1000};
    // For months 0 to 4 the event groups start at 4 + 3 * month, so month 2 starts at 10. Month 4
    // has four groups, 16 to 19, instead of three, which moves the start for month 5 to 20. The
    // extra group 18 has a rule only from BaitRare upwards.
    const Case cases[] = {
        {"BaitNormal", {0}, "1:+100 4:+100"},
        {"BaitNormal", {1}, "1:+100 7:+100"},
        {"BaitNormal", {2}, "1:+100 10:+100"},
        {"BaitNormal", {3}, "1:+100 13:+100"},
        {"BaitNormal", {4}, "1:+100 16:+100"},
        {"BaitNormal", {5}, "1:+100 20:+100"},
        {"BaitNormal", noEvent, "1:+100"},
        {"BaitGood", {0}, "1:+300 4:+300"},
        {"BaitGood", {1}, "1:+300 7:+300"},
        {"BaitGood", {2}, "1:+300 10:+300"},
        {"BaitGood", {3}, "1:+300 13:+300"},
        {"BaitGood", {4}, "1:+300 16:+300"},
        {"BaitGood", {5}, "1:+300 20:+300"},
        {"BaitGood", noEvent, "1:+300"},
        {"BaitRare", {0}, "1:+2000 2:+150 4:+2000 5:+150"},
        {"BaitRare", {1}, "1:+2000 2:+150 7:+2000 8:+150"},
        {"BaitRare", {2}, "1:+2000 2:+150 10:+2000 11:+150"},
        {"BaitRare", {3}, "1:+2000 2:+150 13:+2000 14:+150"},
        {"BaitRare", {4}, "1:+2000 2:+150 16:+2000 17:+150 18:+50"},
        {"BaitRare", {5}, "1:+2000 2:+150 20:+2000 21:+150"},
        {"BaitRare", noEvent, "1:+2000 2:+150"},
        {"BaitSuperRare", {0}, "1:+2000 2:+500 3:+1 4:+2000 5:+500 6:+1"},
        {"BaitSuperRare", {1}, "1:+2000 2:+500 3:+1 7:+2000 8:+500 9:+1"},
        {"BaitSuperRare", {2}, "1:+2000 2:+500 3:+1 10:+2000 11:+500 12:+1"},
        {"BaitSuperRare", {3}, "1:+2000 2:+500 3:+1 13:+2000 14:+500 15:+1"},
        {"BaitSuperRare", {4}, "1:+2000 2:+500 3:+1 16:+2000 17:+500 18:+400 19:+1"},
        {"BaitSuperRare", {5}, "1:+2000 2:+500 3:+1 20:+2000 21:+500 22:+1"},
        {"BaitSuperRare", noEvent, "1:+2000 2:+500 3:+1"},
        {"BaitUltraRare", {0}, "1:+1150 2:+550 3:+25 4:+1150 5:+550 6:+25"},
        {"BaitUltraRare", {1}, "1:+1150 2:+550 3:+25 7:+1150 8:+550 9:+25"},
        {"BaitUltraRare", {2}, "1:+1150 2:+550 3:+25 10:+1150 11:+550 12:+25"},
        {"BaitUltraRare", {3}, "1:+1150 2:+550 3:+25 13:+1150 14:+550 15:+25"},
        {"BaitUltraRare", {4}, "1:+1150 2:+550 3:+25 16:+1150 17:+550 18:+450 19:+25"},
        {"BaitUltraRare", {5}, "1:+1150 2:+550 3:+25 20:+1150 21:+550 22:+25"},
        {"BaitUltraRare", noEvent, "1:+1150 2:+550 3:+25"},
    };
    for (const Case& c : cases) {
        for (const int month : c.months) {
            SCOPED_TRACE(std::string(c.kind) + " in month " + std::to_string(month));
            store().setInt(SaveKey::kEventMonth, month);
            // Every application costs coins, so the balance is set again for each month. 5000
            // covers the dearest bait at 1500.
            store().setInt(SaveKey::kPossessCoin, 5000);
            const std::unique_ptr<Bait> bait = kind(c.kind).make(manager_.get());
            bait->applyEffect();
            EXPECT_EQ(rulesOf(*bait), c.rules);
        }
    }
}

// A missing month reads as 0, which brings in group 4. The 10 coins are exactly the price.
TEST_F(BaitTest, WithNoStoredMonthJanuaryCounts) {
    store().setInt(SaveKey::kPossessCoin, 10);
    BaitNormal bait(manager_.get());
    bait.applyEffect();
    EXPECT_EQ(rulesOf(bait), "1:+100 4:+100");
}

TEST_F(BaitTest, AppliedBaitResetsTheWeightsAndRaisesItsGroupsOnTopOfTheBonusTable) {
    // May's rare bait over a bonus table already raised by an item.
    store().setInt(SaveKey::kEventMonth, 4);
    store().setInt(SaveKey::kPossessCoin, 500);
    Table::init();
    Table::applyTableData(std::make_unique<TableData>(0, 1, 100).get());
    // Taken after the item's raise, so the bait must add to what is there; clearing the table
    // first would lose the item's 100.
    const std::array<std::int32_t, Table::kColumnCount> before = Table::table;
    // A value unlike the defaults makes the reset visible.
    WF_Manager::wfProbability.fill(7);

    BaitRare bait(manager_.get());
    bait.applyEffect();
    EXPECT_EQ(WF_Manager::wfProbability, WF_Manager::kDefaultProbability);
    const std::array<std::int32_t, 5> raisedGroups = {1, 2, 16, 17, 18};
    const std::array<std::int32_t, 5> raisedBy = {2000, 150, 2000, 150, 50};
    // manageTable gives the group of each column. A column in group 1 must have risen by 2000, and
    // one in a group without a rule must be unchanged.
    for (int k = 0; k < Table::kColumnCount; ++k) {
        std::int32_t expected = before[static_cast<std::size_t>(k)];
        for (std::size_t g = 0; g < raisedGroups.size(); ++g) {
            if (Table::manageTable[static_cast<std::size_t>(k)] == raisedGroups[g]) expected += raisedBy[g];
        }
        EXPECT_EQ(Table::table[static_cast<std::size_t>(k)], expected) << "kind " << k;
    }
}

TEST_F(BaitTest, UsedAgainTheBaitAddsItsRulesOnceMore) {
    store().setInt(SaveKey::kPossessCoin, 25);
    Table::init();
    BaitNormal bait(manager_.get());
    bait.applyEffect();
    bait.applyEffect();
    // The rule list holds one set of rules even after two uses, while the bonus doubles to 200 and
    // the price is paid twice: 25 - 10 - 10 = 5.
    EXPECT_EQ(rulesOf(bait), "1:+100 4:+100");
    EXPECT_EQ(Table::table[1], 200);
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, -1), 5);
}

// Adds a Kind parameter to the fixture, so the test below runs once per bait.
class BaitPriceTest : public BaitTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(BaitPriceTest, OneCoinShortChangesNothingAndExactlyThePriceApplies) {
    const Kind& k = GetParam();
    int events = 0;
    layer_->addCustomEventListener(GameEvent::kApplyBait, [&events](engine::CustomEvent&) { ++events; });
    Table::init();
    const std::array<std::int32_t, Table::kColumnCount> table = Table::table;
    // Neither this fill nor the fresh table is what a successful application leaves behind, so any
    // change made despite the missing coin shows up.
    WF_Manager::wfProbability.fill(3);
    const std::array<std::int32_t, WF_Catalogue::kKindCount> weights = WF_Manager::wfProbability;
    store().setInt(SaveKey::kPossessCoin, k.price - 1);
    // Snapshot of the whole store, so a refused bait is caught writing any key, not just the ones
    // this test knows about. The comparison goes by index and relies on entries() keeping its
    // order.
    const std::vector<engine::StoredValue> before = store().entries();

    k.make(manager_.get())->applyEffect();
    EXPECT_EQ(events, 0);
    const std::vector<engine::StoredValue> after = store().entries();
    // Stops on a size mismatch, since the loop indexes both lists.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].text, before[i].text) << after[i].key;
    }
    EXPECT_EQ(Table::table, table);
    EXPECT_EQ(WF_Manager::wfProbability, weights);

    // Moves the clock on by 90 seconds, so the end time must count from the moment of use.
    // BaitNormal then ends at kStartTime + 90 + 3600.
    world().awayFor(90);
    store().setInt(SaveKey::kPossessCoin, k.price);
    k.make(manager_.get())->applyEffect();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, -1), 0);
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), testing_support::kStartTime + 90 + k.seconds);
    EXPECT_EQ(store().getInt(SaveKey::kEffectiveBaitKind, -1), 0);
    EXPECT_EQ(store().getText(SaveKey::kBaitIconPath, "none"), k.picture);
    EXPECT_NE(Table::table, table);
}

// The generator puts the class name into each test's name. GoogleTest needs these names to be
// unique and made of letters and digits, so a new entry in kinds() must keep to that.
INSTANTIATE_TEST_SUITE_P(AllKinds, BaitPriceTest, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(BaitTest, TankViewHearsTheEventAfterTheWeightsTableAndEndTimeAndBeforeTheIcon) {
    store().setInt(SaveKey::kPossessCoin, 2000);
    // An older icon is stored first, so the listener can tell whether the new path was already
    // written when the event arrived.
    store().setText(SaveKey::kBaitIconPath, "Image/Bait/Bait_1.png");
    WF_Manager::wfProbability.fill(3);
    Table::init();
    BaitUltraRare bait(manager_.get());

    // Snapshot taken inside the listener, since checks after applyEffect() could not show the
    // order of steps. The -1 defaults differ from every expected number.
    struct Seen {
        std::string picture;
        int coins = -1;
        std::int64_t endTime = -1;
        std::string icon;
        std::int32_t weight1 = -1;
        std::int32_t bonus1 = -1;
    } seen;
    int events = 0;
    layer_->addCustomEventListener(GameEvent::kApplyBait, [&](engine::CustomEvent& event) {
        ++events;
        // The event carries the address of a const char*, not the text itself, hence the extra
        // dereference. Listener and sender must agree on this type, as the cast is unchecked. The
        // text is copied, so the later check does not depend on that pointer.
        seen.picture = *static_cast<const char* const*>(event.userData());
        seen.coins = store().getInt(SaveKey::kPossessCoin, -1);
        seen.endTime = SaveData::readTime(SaveKey::kBaitEndTime);
        seen.icon = store().getText(SaveKey::kBaitIconPath, "");
        seen.weight1 = WF_Manager::wfProbability[1];
        seen.bonus1 = Table::table[1];
    });
    bait.applyEffect();

    ASSERT_EQ(events, 1);
    EXPECT_EQ(seen.picture, "Image/Bait/Bait_5.png");
    // The price has already been taken when the listener runs: 2000 - 1500 = 500.
    EXPECT_EQ(seen.coins, 500);
    EXPECT_EQ(seen.endTime, testing_support::kStartTime + 7200);
    EXPECT_EQ(seen.icon, "Image/Bait/Bait_1.png");
    EXPECT_EQ(seen.weight1, 0);
    // The next check rests on column 1 belonging to group 1, whose rule adds 1150 to a freshly
    // initialised table.
    ASSERT_EQ(Table::manageTable[1], 1);
    EXPECT_EQ(seen.bonus1, 1150);
    // Once applyEffect() has returned, the new icon is in the store.
    EXPECT_EQ(store().getText(SaveKey::kBaitIconPath, ""), "Image/Bait/Bait_5.png");
}

TEST_F(BaitTest, StoredIconPathIsOneOfTheFiveBaitPicturesOrTheFirst) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* icon;
        bool logged;
    };
    // The row with nothing stored must come first, because later rows overwrite the key and none
    // removes it. Paths are compared as exact text: one with ".." that leads to a real picture, or
    // one with a trailing space, falls back to the first picture.
    const Case cases[] = {
        {nullptr, "Image/Bait/Bait_1.png", false},
        {"Image/Bait/Bait_1.png", "Image/Bait/Bait_1.png", false},
        {"Image/Bait/Bait_2.png", "Image/Bait/Bait_2.png", false},
        {"Image/Bait/Bait_3.png", "Image/Bait/Bait_3.png", false},
        {"Image/Bait/Bait_4.png", "Image/Bait/Bait_4.png", false},
        {"Image/Bait/Bait_5.png", "Image/Bait/Bait_5.png", false},
        {"Image/Bait/Bait_6.png", "Image/Bait/Bait_1.png", true},
        {"Image/Button/Food_Button.png", "Image/Bait/Bait_1.png", true},
        {"Image/Bait/../Bait/Bait_2.png", "Image/Bait/Bait_1.png", true},
        {"../Resources/Image/Bait/Bait_2.png", "Image/Bait/Bait_1.png", true},
        {"/etc/passwd", "Image/Bait/Bait_1.png", true},
        {"", "Image/Bait/Bait_1.png", true},
        {"Image/Bait/Bait_2.png ", "Image/Bait/Bait_1.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "(nothing)" : c.stored);
        if (c.stored != nullptr) store().setText(SaveKey::kBaitIconPath, c.stored);
        // Drops the lines of earlier rows, so each row is checked against its own log alone.
        world().clearLog();
        EXPECT_EQ(Bait::storedIconPath(), c.icon);
        // A refused path leaves one line naming the key but not the stored text. A missing path
        // falls back without a line, whereas a stored empty one is logged.
        const std::vector<std::string> expected =
            c.logged ? std::vector<std::string>{"保存された画像パスを使わない: BAIT_ICON_PATH"} : std::vector<std::string>{};
        EXPECT_EQ(world().logLines(), expected);
    }
}

}  // namespace
