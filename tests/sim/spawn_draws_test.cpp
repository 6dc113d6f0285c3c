// The kinds the simulator draws, over many spawns, against the weights the tank has in force.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "model/wf_catalogue.h"
#include "model/wf_manager.h"
#include "rules/item.h"
#include "save/save_data.h"
#include "sim/tank_simulation.h"

namespace {

// 2027-05-10: inside May, so the seasonal weights stay the same for the whole run.
constexpr std::int64_t kStart = 1809907200;

// Every item at its best (they raise rare kinds and shorten the spawn interval) and a bait of
// many kinds in force far beyond the run, so that the weights never change.
void prepareStore(engine::Store& store) {
    store.setInt(SaveKey::kFirstTime, 1);
    for (const ITEM_ID family : {ITEM_TANK, ITEM_GRASS, ITEM_PUMP, ITEM_OBJECT}) {
        store.setInt(SaveData::getItemKey(family), Item::kItemsPerFamily - 1);
    }
    SaveData::writeTime(SaveKey::kBaitEndTime, kStart + 400 * 86400);
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        store.setInt(SaveData::getProbabilityKey(kind), kind == WF_KIND_NORMAL ? 6000 : 50 + 40 * (kind % 7));
    }
}

// The chi-square value beyond which a fit has a chance of 1 in 1000 (Wilson and Hilferty).
double chiSquareLimit(int degrees) {
    const double d = degrees;
    const double z = 3.09;
    return d * std::pow(1.0 - 2.0 / (9.0 * d) + z * std::sqrt(2.0 / (9.0 * d)), 3.0);
}

TEST(SpawnDrawsTest, KindsDrawnOverManySpawnsFitTheWeightTable) {
    // The simulated game's log lines, one set per visit, say nothing here.
    engine::Log::setEcho(std::getenv("DAPHNIA_TEST_LOG") != nullptr);
    PlayerProfile profile;
    profile.name = "all-day";
    profile.visitTimes = {0};
    profile.visitSeconds = 20 * 3600;
    profile.lookSeconds = 60;

    std::array<std::int64_t, WF_Catalogue::kKindCount> drawn{};
    std::array<std::int32_t, WF_Catalogue::kKindCount> weights{};
    for (const std::uint32_t seed : {11u, 12u, 13u, 14u}) {
        SimSetup setup;
        setup.profile = profile;
        setup.days = 1;
        setup.seed = seed;
        setup.start = kStart;
        setup.throughTitle = false;
        setup.prepareStore = prepareStore;
        const SimResult result = TankSimulation(setup).run();
        for (std::size_t kind = 0; kind < drawn.size(); ++kind) drawn[kind] += result.spawnedKinds[kind];
        // The weights in force during the run, the same at every spawn.
        weights = WF_Manager::wfProbability;
    }

    std::int64_t spawns = 0;
    std::int64_t total = 0;
    for (std::size_t kind = 0; kind < drawn.size(); ++kind) {
        spawns += drawn[kind];
        total += weights[kind];
        if (weights[kind] == 0) {
            EXPECT_EQ(drawn[kind], 0) << "kind " << kind << " has no weight";
        }
    }
    ASSERT_GT(spawns, 3000);
    // Kinds expected fewer than five times share one cell of the test.
    double chiSquare = 0.0;
    int cells = 0;
    double pooledExpected = 0.0;
    double pooledDrawn = 0.0;
    for (std::size_t kind = 0; kind < drawn.size(); ++kind) {
        if (weights[kind] == 0) continue;
        const double expected = static_cast<double>(spawns) * weights[kind] / static_cast<double>(total);
        if (expected < 5.0) {
            pooledExpected += expected;
            pooledDrawn += static_cast<double>(drawn[kind]);
            continue;
        }
        const double off = static_cast<double>(drawn[kind]) - expected;
        chiSquare += off * off / expected;
        ++cells;
    }
    if (pooledExpected > 0.0) {
        chiSquare += (pooledDrawn - pooledExpected) * (pooledDrawn - pooledExpected) / pooledExpected;
        ++cells;
    }
    ASSERT_GT(cells, 20);
    EXPECT_LT(chiSquare, chiSquareLimit(cells - 1)) << spawns << " spawns in " << cells << " cells";
}

}  // namespace
