// The balance simulator against the game itself: the tank view driven through the script runner,
// and TankSimulation, with the same seed, clock, saved game and player, must leave the same store.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "desktop/store_tool.h"
#include "engine/memory_store.h"
#include "game/game_scene.h"
#include "model/table.h"
#include "model/wf_catalogue.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "sim/tank_simulation.h"
#include "support/headless_stage.h"
#include "support/scratch_directory.h"

namespace {

// 2027-02-01 00:00 UTC: February, whose seasonal kinds a bait raises.
constexpr std::int64_t kStart = 1801440000;
constexpr int kDays = 3;

// The app's lifecycle handlers, as the player calls them for `background` and `foreground`.
class AppHost final : public desktop::ScriptHost {
public:
    void enterBackground() override { app_.applicationDidEnterBackground(); }
    void enterForeground() override { app_.applicationWillEnterForeground(); }
    bool saveScreenshot(const std::filesystem::path&) override { return false; }

private:
    AppDelegate app_;
};

// A returning player's saved game: its tutorial and month seen, coins, upgraded items, a tank
// left three hours ago, and a bait of rare kinds that runs out on the first evening.
void prepareStore(engine::Store& store) {
    store.setInt(SaveKey::kFirstTime, 1);
    store.setInt(SaveKey::kEventMonth, 1);
    store.setInt(SaveKey::kPossessCoin, 420);
    store.setInt(SaveData::getItemKey(ITEM_TANK), 2);
    store.setInt(SaveData::getItemKey(ITEM_PUMP), 1);
    store.setInt(SaveData::getItemKey(ITEM_GRASS), 3);
    store.setInt(SaveData::getItemKey(ITEM_OBJECT), 1);
    for (int slot = 0; slot < WF_Manager::kCapacity; ++slot) {
        store.setInt(SaveData::getExistanceKey(slot), slot < 4 ? slot * 7 : -1);
        SaveData::writeTime(SaveData::getRotKey(slot), kStart + 600 * slot);
    }
    SaveData::writeTime(SaveKey::kExitTime, kStart - 3 * 3600);
    SaveData::writeTime(SaveKey::kBaitEndTime, kStart + 20 * 3600);
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        store.setInt(SaveData::getProbabilityKey(kind), WF_Manager::kDefaultProbability[k] + (kind % 3 == 0 ? 400 : 0));
    }
}

// A player who opens the game every six hours for three minutes and only watches; it stays in
// the background in between, so each return catches up the time away.
PlayerProfile watcher() {
    PlayerProfile profile;
    profile.name = "watcher";
    profile.everyMinutes = 6 * 60;
    profile.visitSeconds = 180;
    profile.catching = PlayerProfile::Catching::Nothing;
    profile.returns = PlayerProfile::Return::Foreground;
    return profile;
}

void resetSpawnState() {
    Table::init();
    WF_Manager::resetProbability();
    WF_Manager::rotPurchase = 0;
    WF_Manager::createPurchase = 0;
}

// The dump of the store the simulator ended with, in the script runner's format.
std::string dumpOf(const std::vector<engine::StoredValue>& entries) {
    engine::MemoryStore store;
    for (const engine::StoredValue& entry : entries) {
        EXPECT_TRUE(desktop::storeValueFromText(store, entry.key, entry.type, entry.text)) << entry.key;
    }
    std::ostringstream out;
    desktop::dumpStore(store, out);
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that only one of two store dumps has: "game: " or "simulator: " before each.
std::string differences(const std::string& game, const std::string& simulated) {
    std::vector<std::string> inGame = linesOf(game);
    std::vector<std::string> inSimulator = linesOf(simulated);
    std::sort(inGame.begin(), inGame.end());
    std::sort(inSimulator.begin(), inSimulator.end());
    std::vector<std::string> onlyOne;
    std::set_difference(inGame.begin(), inGame.end(), inSimulator.begin(), inSimulator.end(), std::back_inserter(onlyOne));
    for (std::string& line : onlyOne) line = "game: " + line;
    const std::size_t gameLines = onlyOne.size();
    std::set_difference(inSimulator.begin(), inSimulator.end(), inGame.begin(), inGame.end(), std::back_inserter(onlyOne));
    for (std::size_t i = gameLines; i < onlyOne.size(); ++i) onlyOne[i] = "simulator: " + onlyOne[i];
    std::string text;
    for (const std::string& line : onlyOne) text += line + "\n";
    return text;
}

// KEY to VALUE of a store dump.
std::map<std::string, std::string> valuesOf(const std::string& dump) {
    std::map<std::string, std::string> values;
    for (const std::string& line : linesOf(dump)) {
        const std::size_t key = line.find('\t');
        values[line.substr(0, key)] = line.substr(line.rfind('\t') + 1);
    }
    return values;
}

std::int64_t numberAt(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto entry = values.find(key);
    return entry == values.end() ? 0 : std::stoll(entry->second);
}

// What a saved game says of its catches: how many in all, what they were worth, and what is left.
struct Tally {
    std::int64_t caught = 0;
    std::int64_t earned = 0;
    std::int64_t coins = 0;
    int inTank = 0;
};

Tally tallyOf(const std::map<std::string, std::string>& values) {
    Tally tally;
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        const std::int64_t count = numberAt(values, SaveData::getRegisterNumKey(kind));
        tally.caught += count;
        tally.earned += count * WF_Catalogue::getKind(kind).price;
    }
    for (int slot = 0; slot < WF_Manager::kCapacity; ++slot) {
        if (numberAt(values, SaveData::getExistanceKey(slot)) != -1) ++tally.inTank;
    }
    tally.coins = numberAt(values, SaveKey::kPossessCoin);
    return tally;
}

// The script of the profile's visits: a visit's frames, then the background until the next.
std::string visitScript(const PlayerProfile& profile, int days) {
    std::ostringstream script;
    const int visits = days * 24 * 60 / profile.everyMinutes;
    for (int visit = 0; visit < visits; ++visit) {
        script << "wait " << profile.visitSeconds << "\nbackground\n";
        if (visit + 1 < visits) script << "away " << profile.everyMinutes * 60 - profile.visitSeconds << "\nforeground\n";
    }
    script << "dump-store\n";
    return script.str();
}

// The tank view of a folder of pictures, from kStart on the saved game, and a script runner over
// it with the app's lifecycle handlers.
class PlayedGame {
public:
    PlayedGame(std::uint32_t seed, const std::filesystem::path& assets) : world_(seed, assets) {
        world_.clock().set(kStart);
        prepareStore(world_.store());
        world_.stage().runWithScene(GameScene::createScene());
    }

    testing_support::HeadlessStage& world() { return world_; }

    void play(const std::string& script) {
        const desktop::ParsedScript parsed = desktop::parseScript(script);
        ASSERT_FALSE(parsed.error);
        ASSERT_EQ(runner_.run(parsed.commands).status, 0) << script << err_.str();
    }

    // What the script printed: the store dumps.
    std::string printed() const { return out_.str(); }

private:
    testing_support::HeadlessStage world_;
    AppHost host_;
    std::ostringstream out_;
    std::ostringstream err_;
    desktop::ScriptRunner runner_{world_.engine(), world_.clock(), host_, out_, err_};
};

std::string playGame(std::uint32_t seed, const std::filesystem::path& assets, const std::string& script) {
    resetSpawnState();
    PlayedGame game(seed, assets);
    game.play(script);
    return game.printed();
}

// The catching player taps what the simulated one taps: every water flea, except that while one
// breaks out of the syringe it waits, and a flea that broke out is tapped only while it wanders.
class CatchingPlayer {
public:
    explicit CatchingPlayer(PlayedGame& game) : game_(game) {}

    // A visit's frames with a look at the first one and one every `lookSeconds` after.
    void visit(const PlayerProfile& profile) {
        const int lookFrames = profile.lookSeconds * 60;
        for (int frame = 0; frame < profile.visitSeconds * 60; frame += lookFrames) {
            game_.play("frames 1\n");
            look();
            game_.play("frames " + std::to_string(lookFrames - 1) + "\n");
        }
    }

private:
    GameScene& game() {
        return *dynamic_cast<GameScene*>(game_.world().stage().runningScene()->children().front().get());
    }

    void look() {
        for (bool tapped = true; tapped;) {
            tapped = false;
            WF_Manager& tank = game().getManager();
            for (int index = 0; index < tank.getWFCount() && !tapped; ++index) {
                const engine::Sprite* sprite = tank.getMadeWFs(index)->getSpriteData();
                if (sprite == nullptr) continue;
                const engine::Vec2 at = sprite->position();
                // The tap reaches the flea drawn on top there.
                const int reached = tank.getTouchIndex(at);
                if (reached < 0) continue;
                WaterFlea* flea = tank.getMadeWFs(reached);
                const bool escaping = escaping_.count(flea) > 0;
                if (flea->getEndLife() || (escaping ? !flea->getDeadFlag() : game().getSyringe().isBroken())) continue;
                const int before = tank.getWFCount();
                game_.play("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
                if (tank.getWFCount() == before) {
                    escaping_.insert(flea);
                } else {
                    escaping_.erase(flea);
                    tapped = true;
                }
            }
            // Entries of water fleas that have left the tank are forgotten.
            for (auto entry = escaping_.begin(); entry != escaping_.end();) {
                entry = game().getManager().hasWF(*entry) ? std::next(entry) : escaping_.erase(entry);
            }
        }
    }

    PlayedGame& game_;
    std::set<const WaterFlea*> escaping_;
};

SimResult simulate(std::uint32_t seed, const PlayerProfile& profile) {
    resetSpawnState();
    SimSetup setup;
    setup.profile = profile;
    setup.days = kDays;
    setup.seed = seed;
    setup.start = kStart;
    setup.throughTitle = false;
    setup.prepareStore = prepareStore;
    return TankSimulation(setup).run();
}

// With no pictures the tank view's water fleas have no sprites, so they run none of the idle
// loops that draw random numbers, just as in the simulator: every draw (kind, cell, escape,
// the cell given back) takes the same number from the same seeded source. So everything must be
// the same, key by key: which kind stands in each cell (the sequence of kinds drawn), rot times
// and rotten ones, the weights as the bait runs out, the picture book's first days, the coins,
// the items and the exit time.
TEST(SimulatorTrustTest, AWatchingPlayerLeavesTheSameStoreAsTheGame) {
    const store_tests::ScratchDirectory noPictures;
    const PlayerProfile profile = watcher();
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string game = playGame(seed, noPictures.path(), visitScript(profile, kDays));
        const std::string simulated = dumpOf(simulate(seed, profile).finalStore);
        EXPECT_GT(linesOf(game).size(), 200u);
        EXPECT_EQ(differences(game, simulated), "");
    }
}

// With the real pictures the tank view's water fleas swim: their idle loops draw random numbers
// every few seconds, which the simulator (with no sprites) never does, so from the first spawn
// on the two draw different kinds. What does not depend on the kinds must still agree: how many
// water fleas came and were caught (spawn times, the catch-up after time away, escapes picked up
// while they wander), how many are left in the tank, the items and the times kept; and in each,
// the coins are the saved ones plus the price of every catch. The kinds themselves are held to
// the same draws by the test above, and to the weight table by the simulator's chi-square test.
TEST(SimulatorTrustTest, ACatchingPlayerCatchesAsManyAndIsPaidForWhatItCaught) {
    PlayerProfile profile = watcher();
    profile.name = "catcher";
    profile.catching = PlayerProfile::Catching::Everything;
    const std::uint32_t seed = 4;

    resetSpawnState();
    std::map<std::string, std::string> game;
    {
        PlayedGame played(seed, DAPHNIA_TEST_RESOURCES);
        CatchingPlayer player(played);
        const int visits = kDays * 24 * 60 / profile.everyMinutes;
        for (int visit = 0; visit < visits; ++visit) {
            if (visit > 0) {
                played.play("away " + std::to_string(profile.everyMinutes * 60 - profile.visitSeconds) + "\nforeground\n");
            }
            player.visit(profile);
            played.play("background\n");
        }
        played.play("dump-store\n");
        game = valuesOf(played.printed());
    }
    const std::map<std::string, std::string> simulated = valuesOf(dumpOf(simulate(seed, profile).finalStore));

    for (const char* key : {"EXIT_TIME", "BAIT_END_TIME", "Item0_ESTABLISH", "Item1_ESTABLISH", "Item2_ESTABLISH",
                            "Item3_ESTABLISH"}) {
        EXPECT_EQ(simulated.at(key), game.at(key)) << key;
    }
    const Tally inGame = tallyOf(game);
    const Tally inSimulator = tallyOf(simulated);
    EXPECT_GT(inGame.caught, 100);
    EXPECT_EQ(inSimulator.caught, inGame.caught);
    EXPECT_EQ(inSimulator.inTank, inGame.inTank);
    EXPECT_EQ(inGame.coins, 420 + inGame.earned);
    EXPECT_EQ(inSimulator.coins, 420 + inSimulator.earned);
}

}  // namespace
