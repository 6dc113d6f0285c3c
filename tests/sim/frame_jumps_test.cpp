// Jumping from one frame where something happens to the next must play exactly what stepping
// every frame plays: the same draws, catches, escapes, purchases, bait and store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "sim/player_profile.h"
#include "sim/tank_simulation.h"

namespace {

SimResult play(const PlayerProfile& profile, int days, std::uint32_t seed, bool everyFrame) {
    Table::init();
    WF_Manager::resetProbability();
    SimSetup setup;
    setup.profile = profile;
    setup.days = days;
    setup.seed = seed;
    setup.everyFrame = everyFrame;
    return TankSimulation(setup).run();
}

// Every built-in player, and one that looks every second with waterweed and bait kept in the
// background, so that spawns, minute ticks, looks and escapes fall on the same frames often.
std::vector<PlayerProfile> players() {
    std::vector<PlayerProfile> profiles = PlayerProfiles::builtIn();
    PlayerProfile busy;
    busy.name = "busy";
    busy.everyMinutes = 90;
    busy.spreadMinutes = 7;
    busy.visitSeconds = 1000;
    busy.lookSeconds = 1;
    busy.keepOrdinary = 2;
    busy.buying = PlayerProfile::Buying::WeedFirst;
    busy.bait = PlayerProfile::BaitUse::Best;
    busy.baitTime = PlayerProfile::BaitTime::Arrival;
    busy.returns = PlayerProfile::Return::Foreground;
    profiles.push_back(busy);
    return profiles;
}

TEST(FrameJumpsTest, PlayTheSameGameAsSteppingEveryFrame) {
    engine::Log::setEcho(false);
    for (const PlayerProfile& profile : players()) {
        const SimResult stepped = play(profile, 4, 7, true);
        const SimResult jumped = play(profile, 4, 7, false);
        ASSERT_EQ(jumped.days.size(), stepped.days.size()) << profile.name;
        for (std::size_t day = 0; day < stepped.days.size(); ++day) {
            const DayRecord& a = stepped.days[day];
            const DayRecord& b = jumped.days[day];
            EXPECT_EQ(b.coins, a.coins) << profile.name << " day " << day;
            EXPECT_EQ(b.earned, a.earned) << profile.name << " day " << day;
            EXPECT_EQ(b.caught, a.caught) << profile.name << " day " << day;
            EXPECT_EQ(b.spentOnBait, a.spentOnBait) << profile.name << " day " << day;
            EXPECT_EQ(b.baitSeconds, a.baitSeconds) << profile.name << " day " << day;
        }
        EXPECT_EQ(jumped.spawnedKinds, stepped.spawnedKinds) << profile.name;
        EXPECT_EQ(jumped.spawnChances, stepped.spawnChances) << profile.name;
        EXPECT_EQ(jumped.rules.itemsBought, stepped.rules.itemsBought) << profile.name;
        ASSERT_EQ(jumped.finalStore.size(), stepped.finalStore.size()) << profile.name;
        for (std::size_t i = 0; i < stepped.finalStore.size(); ++i) {
            EXPECT_EQ(jumped.finalStore[i].key, stepped.finalStore[i].key) << profile.name;
            EXPECT_EQ(jumped.finalStore[i].text, stepped.finalStore[i].text)
                << profile.name << " " << stepped.finalStore[i].key;
        }
    }
    engine::Log::setEcho(true);
}

}  // namespace
