// A batch hands its runs over in order, whatever the threads finish first, and a seed played
// without a bait kind it never used plays the very same game.
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "sim/sim_batch.h"
#include "support/emulation.h"

namespace {

TEST(SimBatchTest, RunsComeInOrderAndABaitNeverUsedChangesNothing) {
    engine::Log::setEcho(false);
    SimBatch batch;
    // The cheapest bait, before leaving, from the first visit on: only the cheapest kind is used.
    PlayerProfile baiter = *PlayerProfiles::findBuiltIn("once-a-day");
    baiter.bait = PlayerProfile::BaitUse::Cheapest;
    batch.profiles = {*PlayerProfiles::findBuiltIn("commuter"), baiter};
    batch.days = 2;
    batch.seeds = 2;
    batch.firstSeed = 5;
    batch.withoutEachBait = true;
    batch.jobs = testing_support::kUnderEmulator ? 1 : 3;

    std::vector<BatchRun> order;
    std::vector<SimResult> results;
    batch.run([&](const BatchRun& run, SimResult&& result) {
        order.push_back(run);
        results.push_back(std::move(result));
    });
    ASSERT_EQ(order.size(), 2u * 2u * 6u);
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].profile, i / 12) << i;
        EXPECT_EQ(order[i].seed, 5 + i % 12 / 6) << i;
        EXPECT_EQ(order[i].withoutBait, static_cast<int>(i % 6) - 1) << i;
    }
    // The baiter's first seed: with every kind, then without each one.
    const std::size_t with = 12;
    EXPECT_GT(results[with].baitsUsed[0], 0);
    EXPECT_EQ(results[with].spentOnBait[0], 10 * results[with].baitsUsed[0]) << "the normal bait costs 10";
    for (int kind = 1; kind < SimBatch::kBaitKinds; ++kind) {
        const SimResult& without = results[with + 1 + static_cast<std::size_t>(kind)];
        EXPECT_EQ(without.earned, results[with].earned) << kind;
        EXPECT_EQ(without.days.back().coins, results[with].days.back().coins) << kind;
    }
    // Without the cheapest, the player never uses it, and the game goes otherwise.
    EXPECT_EQ(results[with + 1].baitsUsed[0], 0);
    EXPECT_NE(results[with + 1].days.back().coins, results[with].days.back().coins);
    engine::Log::setEcho(true);
}

}  // namespace
