/*
 * Checks the weights that decide which kind of water flea appears, from the rules that raise them
 * to the draw itself. Rules add bonuses to Table::table, renewProbability adds that table to
 * WF_Manager::wfProbability, and drawKind picks a kind by those weights. Both arrays are static,
 * so tests set or reset them before measuring. The weights can also be saved and are loaded again
 * while a bait lasts. Sums stop at the 32-bit limit.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "model/table.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "save/time_manager.h"
#include "tank_fixture.h"

namespace {

using model_test::TankTest;
using Weights = std::map<int, std::int32_t>;

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Kinds that are not listed get weight 0, so nothing remains from the previous case. The kind is
// used as an index unchecked and must lie between 0 and 60.
void setWeights(const Weights& weights) {
    WF_Manager::wfProbability.fill(0);
    for (const auto& [kind, weight] : weights) WF_Manager::wfProbability[static_cast<std::size_t>(kind)] = weight;
}

// Counts the kinds of one group in row 0, which is the first kColumnCount entries of the flat
// manageTable.
int countOfGroup(std::int32_t group) {
    return static_cast<int>(std::count(Table::manageTable.begin(), Table::manageTable.begin() + Table::kColumnCount, group));
}

class SpawnProbability : public TankTest {};

// Compares 20000 draws per case with the expected shares by a chi-square test. For weights 0, 1
// and 2 the total is 3 and d runs from 0 to 3: 0 gives kind 0, 1 gives kind 1, and 2 and 3 give
// kind 2.
TEST_F(SpawnProbability, DrawsMatchTheChanceOfEachKind) {
    struct Case {
        Weights weights;
        // Expected chance of each kind, out of total + 1.
        std::map<int, double> chances;
    };
    const double third = 1.0 / 3.0;
    const std::vector<Case> cases = {
        // d may be 0, which falls to kind 0 whatever its weight: (w0 + 1) / (total + 1).
        {{{0, 0}, {1, 1}, {2, 2}}, {{0, 0.25}, {1, 0.25}, {2, 0.5}}},
        {{{0, 10000}, {7, 5000}}, {{0, 10001.0 / 15001.0}, {7, 5000.0 / 15001.0}}},
        {{{0, 100}, {29, 300}, {60, 600}}, {{0, 101.0 / 1001.0}, {29, 300.0 / 1001.0}, {60, 600.0 / 1001.0}}},
        // The total of 32-bit weights needs more than 32 bits.
        {{{0, kMax}, {13, kMax}, {45, kMax}}, {{0, third}, {13, third}, {45, third}}},
    };
    // Chi-square bounds for p = 0.001 by degrees of freedom.
    const double bounds[] = {0.0, 10.83, 13.82, 16.27};
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        setWeights(c.weights);
        std::map<int, int> counts;
        for (int i = 0; i < kDraws; ++i) ++counts[WF_Manager::drawKind()];
        double chiSquare = 0.0;
        for (const auto& [kind, chance] : c.chances) {
            const double expected = chance * kDraws;
            const double difference = counts[kind] - expected;
            // For a chance of 0.25 the expected count is 5000, so 5100 draws would add 100 * 100 /
            // 5000 = 2.
            chiSquare += difference * difference / expected;
        }
        // Kinds without an expected chance never enter the sum above, so a stray one has to be
        // caught here.
        for (const auto& [kind, count] : counts) {
            EXPECT_TRUE(c.chances.count(kind)) << "kind " << kind << " drawn " << count << " times";
        }
        // Degrees of freedom are one less than the number of kinds, so three kinds are held to
        // 13.82.
        EXPECT_LT(chiSquare, bounds[c.chances.size() - 1]) << "first weight " << c.weights.begin()->second;
    }
}

// With a total of 0 the only possible d is 0, which falls to kind 0. Empty weights thus need no
// other fallback.
TEST_F(SpawnProbability, DefaultOrEmptyWeightsAlwaysGiveTheOrdinaryKind) {
    for (const Weights& weights : {Weights{{0, 10000}}, Weights{}, Weights{{5, 0}, {30, 0}}}) {
        setWeights(weights);
        for (int i = 0; i < 500; ++i) ASSERT_EQ(WF_Manager::drawKind(), WF_KIND_NORMAL);
    }
}

TEST_F(SpawnProbability, RulesRaiseEveryKindOfTheirGroup) {
    struct Case {
        std::int32_t tableId, target, fluctuation;
        int raised;
    };
    // Each case names a row, a group in that row, the bonus and the number of kinds it should
    // reach. Groups 99 and -1 occur nowhere and raise nothing. Row 1 holds 0 throughout, so group
    // 0 there reaches all 61 kinds.
    const Case cases[] = {
        {0, 0, 7, 2},   {0, 1, 300, 14}, {0, 2, 200, 10}, {0, 3, 50, 5},
        {0, 9, 40, 2},  {0, 99, 500, 0}, {0, -1, 500, 0},
        // Rows 1 to 4 hold 0 for every kind.
        {1, 0, 1, 61},  {4, 1, 1, 0},
    };
    for (const Case& c : cases) {
        Table::init();
        // The temporary unique_ptr lives until the end of the full statement, so the raw pointer
        // stays valid during the call.
        Table::applyTableData(std::make_unique<TableData>(c.tableId, c.target, c.fluctuation).get());
        int raised = 0;
        for (int k = 0; k < Table::kColumnCount; ++k) {
            const std::int32_t bonus = Table::table[static_cast<std::size_t>(k)] - Table::kStartingTable[static_cast<std::size_t>(k)];
            if (bonus != 0) {
                EXPECT_EQ(bonus, c.fluctuation);
                ++raised;
            }
        }
        EXPECT_EQ(raised, c.raised) << "rule " << c.tableId << ", " << c.target;
    }
    EXPECT_EQ(countOfGroup(1), 14);
    EXPECT_EQ(countOfGroup(2), 10);
    EXPECT_EQ(countOfGroup(3), 5);
}

TEST_F(SpawnProbability, RuleWithAnUnknownRowIsLoggedAndIgnored) {
    for (std::int32_t row : {-1, 5}) {
        Table::applyTableData(std::make_unique<TableData>(row, 0, 100).get());
        EXPECT_EQ(Table::table, Table::kStartingTable);
    }
    // Valid rows are 0 to 4. Both bad rows leave the table alone, but just one message ends in 5,
    // the row that was asked for.
    EXPECT_EQ(world().countLogged("出現率テーブルの番号が不正です: 5"), 1);
}

TEST_F(SpawnProbability, CombinationAppliesEveryRuleInOrderAndStaysAsItWas) {
    TableDataCombination bait;
    bait.addTableData(std::make_unique<TableData>(0, 1, 300));
    bait.addTableData(std::make_unique<TableData>(0, 1, 300));
    bait.addTableData(std::make_unique<TableData>(0, 3, 20));
    Table::changeTable(&bait);
    Table::changeTable(&bait);
    EXPECT_EQ(bait.getTableDataList().size(), 3u);
    // Two rules of 300 make 600 per change and 1200 after both. The third rule reaches another
    // group: 20 twice makes 40 for the king.
    EXPECT_EQ(Table::table[WF_KIND_ROCK], 1200);
    EXPECT_EQ(Table::table[WF_KIND_KING], 40);
    EXPECT_EQ(Table::table[WF_KIND_NORMAL], 10000);

    Table::init();
    EXPECT_EQ(Table::table, Table::kStartingTable);
}

TEST_F(SpawnProbability, RenewAddsTheWholeTableEachTime) {
    Table::applyTableData(std::make_unique<TableData>(0, 2, 250).get());
    WF_Manager::renewProbability();
    WF_Manager::renewProbability();
    // The weights start at the default of 10000 and each renewal adds the table's 10000 again,
    // hence 30000. The bonus of 250 likewise counts twice and makes 500.
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_NORMAL], 30000);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_BODY], 500);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_ROCK], 0);
    WF_Manager::addProbability(WF_KIND_FROG, 12);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_FROG], 12);
    WF_Manager::resetProbability();
    EXPECT_EQ(WF_Manager::wfProbability, WF_Manager::kDefaultProbability);
}

TEST_F(SpawnProbability, EndlessBonusesStopAtTheLimitInsteadOfWrapping) {
    // A bait bought again and again, and a tank view made again and again while it lasts.
    TableDataCombination bait;
    bait.addTableData(std::make_unique<TableData>(0, 3, 900000000));
    // The third change would reach 2700000000, past the limit of 2147483647, so the value has to
    // stay there from then on.
    for (int i = 0; i < 10; ++i) Table::changeTable(&bait);
    EXPECT_EQ(Table::table[WF_KIND_KING], kMax);
    for (int i = 0; i < 10; ++i) WF_Manager::renewProbability();
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_KING], kMax);
    // Kinds below the limit still add up exactly: ten renewals of 10000 on top of the default
    // 10000.
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_NORMAL], 100000 + 10000);
    WF_Manager::addProbability(WF_KIND_KING, kMax);
    EXPECT_EQ(WF_Manager::wfProbability[WF_KIND_KING], kMax);

    // Five kinds at the limit: nearly every draw is one of them.
    int rare = 0;
    for (int i = 0; i < 2000; ++i) {
        const WF_KIND_ID kind = WF_Manager::drawKind();
        ASSERT_TRUE(WF_Catalogue::isKind(kind));
        // The kind alone works as an index here because row 0 comes first in manageTable. Group 3
        // holds the five kinds at the limit, whose weights together far exceed 32 bits.
        if (Table::manageTable[static_cast<std::size_t>(kind)] == 3) ++rare;
    }
    EXPECT_EQ(rare, 2000);
}

TEST_F(SpawnProbability, SavedWeightsComeBackOnlyWhileABaitLasts) {
    for (int k = 0; k < WF_Catalogue::kKindCount; ++k) store().setInt(SaveData::getProbabilityKey(k), 100 + k);
    struct Case {
        std::int64_t baitEndFromNow;
        bool saved;
    };
    // The bait must end strictly later than now: an end at this very second gives the defaults,
    // one second more gives the saved weights.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-3600, false}, Case{7200, true}}) {
        world().clearLog();
        WF_Manager::resetProbability();
        SaveData::writeTime(SaveKey::kBaitEndTime, now() + c.baitEndFromNow);
        WF_Manager::initProbability();
        EXPECT_EQ(world().logged("セーブデータの出現率に設定します"), c.saved) << c.baitEndFromNow;
        EXPECT_EQ(WF_Manager::wfProbability[60], c.saved ? 160 : 0) << c.baitEndFromNow;
        EXPECT_EQ(WF_Manager::wfProbability[0], c.saved ? 100 : 10000) << c.baitEndFromNow;
    }
}

TEST_F(SpawnProbability, SavingWritesAll61Weights) {
    setWeights({{0, 10000}, {12, 345}, {60, kMax}});
    WF_Manager::saveWFsProbability();
    EXPECT_TRUE(world().logged("出現率セーブ"));
    for (int k = 0; k < WF_Catalogue::kKindCount; ++k) {
        // The fallback of -1 differs from each weight set here, so a key that was not written
        // cannot pass for a stored 0.
        EXPECT_EQ(store().getInt(SaveData::getProbabilityKey(k), -1), WF_Manager::wfProbability[static_cast<std::size_t>(k)]);
    }
}

TEST_F(SpawnProbability, ShuffleGivesAPermutation) {
    std::vector<int> values(30);
    std::iota(values.begin(), values.end(), 0);
    std::vector<int> shuffled = values;
    WF_Manager::makeRandomArray(shuffled.data(), static_cast<int>(shuffled.size()));
    // An unchanged order would be legal for a shuffle, but among 30! orders it practically does
    // not occur.
    EXPECT_NE(shuffled, values);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, values);

    int one = 7;
    WF_Manager::makeRandomArray(&one, 1);
    // Lengths of 0 and below must return without touching the array, just as a single element
    // stays where it is.
    WF_Manager::makeRandomArray(&one, 0);
    WF_Manager::makeRandomArray(&one, -3);
    EXPECT_EQ(one, 7);
}

}  // namespace
