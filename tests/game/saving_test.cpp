#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "engine/headless_platform.h"
#include "engine/log.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "game/game_fixture.h"
#include "model/tank_fixture.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/emulation.h"

namespace {

using game_test::GameSceneTest;

TEST_F(GameSceneTest, GoingToTheBackgroundWithPopupsOpenSavesTheTank) {
    store().setInt(SaveKey::kEventMonth, -1);
    startGame();
    world().awayFor(5);

    AppDelegate().applicationDidEnterBackground();

    EXPECT_TRUE(world().logged("バックグラウンドに移行"));
    EXPECT_TRUE(world().logged("30匹分の存在を保存"));
    EXPECT_EQ(SaveData::readTime(SaveKey::kExitTime), now());
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), 10);
    for (int slot = 0; slot < 30; ++slot) {
        EXPECT_EQ(store().getInt(SaveData::getExistanceKey(slot), -2), 0) << "slot " << slot;
        EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(slot)), now() + 14400) << "slot " << slot;
    }
}

TEST_F(GameSceneTest, LeavingSavesSlotsWeightsExitTimeAndCoinsAndTheNextViewRebuildsThem) {
    skipFirstRunPopups();
    store().setInt(SaveKey::kPossessCoin, 42);
    startGame();
    removeFleas(30);
    const WF_KIND_ID kinds[] = {WF_KIND_ROCK, WF_KIND_BABY, WF_KIND_NORMAL, WF_KIND_BODY};
    for (WF_KIND_ID kind : kinds) tank().createWF(kind);
    WF_Manager::wfProbability[7] = 1234;
    const auto weights = WF_Manager::wfProbability;
    world().awayFor(7);
    world().clearLog();

    leaveGame();

    EXPECT_TRUE(world().logged("データ消去"));
    EXPECT_TRUE(world().logged("4匹分の存在を保存"));
    for (int slot = 0; slot < 30; ++slot) {
        const int expected = slot < 4 ? kinds[slot] : -1;
        EXPECT_EQ(store().getInt(SaveData::getExistanceKey(slot), -2), expected) << "slot " << slot;
    }
    EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(3)), now() + 14400);
    for (int kind = 0; kind < 61; ++kind) {
        EXPECT_EQ(store().getInt(SaveData::getProbabilityKey(kind), -1), weights[kind]) << "kind " << kind;
    }
    EXPECT_EQ(SaveData::readTime(SaveKey::kExitTime), now());
    EXPECT_EQ(store().getInt(SaveKey::kPossessCoin, 0), 42);

    // A restart of the game later the same minute finds the same tank.
    world().reopenStore();
    startGame();
    ASSERT_EQ(tank().getWFCount(), 4);
    int slot = 0;
    for (const WaterFlea& flea : tank().getWFs()) EXPECT_EQ(flea.getMyId(), kinds[slot++]);
    EXPECT_EQ(game().getCoinCount(), 42);
}

// A crash in the middle of a tank save: a child process saves tanks that alternate between two
// kinds in a loop until it is killed, against the real store in its own data directory.
class ScratchDirectory {
public:
    ScratchDirectory()
        : path_(std::filesystem::temp_directory_path() / ("daphnia-game-kill-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// An engine on a given data directory, as the player would start it.
struct GameProcess {
    explicit GameProcess(const std::filesystem::path& dataDirectory) {
        auto clockOwned = std::make_unique<engine::SettableClock>(testing_support::kStartTime);
        clock = clockOwned.get();
        engine::EngineServices services;
        services.platform =
            std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(DAPHNIA_TEST_RESOURCES));
        services.store = std::make_unique<sqlite::SqliteStore>(dataDirectory);
        services.audio = std::make_unique<engine::RecordingAudio>();
        services.ads = std::make_unique<engine::RecordingAds>();
        services.clock = std::move(clockOwned);
        services.random = std::make_unique<engine::SeededRandomSource>(7);
        engine = std::make_unique<engine::Engine>(std::move(services));
    }

    GameScene& startGame() {
        engine->stage().runWithScene(GameScene::createScene());
        return *dynamic_cast<GameScene*>(engine->stage().runningScene()->children().front().get());
    }

    engine::SettableClock* clock = nullptr;
    std::unique_ptr<engine::Engine> engine;
};

// Round r saves at the time kStartTime + r, so every rot time it writes is that time plus
// 14400. The kinds change every few rounds, since building a tank costs more than saving it.
constexpr int kRoundsPerKind = 16;
WF_KIND_ID kindOfRound(std::int64_t round) {
    return (round / kRoundsPerKind) % 2 == 0 ? WF_KIND_ROCK : WF_KIND_LEG;
}

[[noreturn]] void saveTanksUntilKilled(const std::filesystem::path& directory, std::int64_t firstRound,
                                       int reportFd) {
    engine::Log::setEcho(false);
    engine::Log::beginCapture();
    GameProcess process(directory);
    if (!dynamic_cast<sqlite::SqliteStore&>(process.engine->store()).persistent()) ::_exit(2);
    process.engine->store().setInt(SaveKey::kFirstTime, 1);
    process.engine->store().setInt(SaveKey::kEventMonth, 2);
    GameScene& game = process.startGame();
    WF_Manager& tank = game.getManager();
    for (std::int64_t round = firstRound;; ++round) {
        process.clock->set(testing_support::kStartTime + round);
        if (round == firstRound || round % kRoundsPerKind == 0) {
            while (tank.getWFCount() > 0) {
                tank.getMadeWFs(0)->removeSprite();
                tank.deleteWF(0);
            }
            for (int i = 0; i < 30; ++i) tank.createWF(kindOfRound(round));
            process.engine->stage().freeReleasedNodes();
        }
        game.enterToBackGround();
        engine::Log::clearCaptured();
        if (::write(reportFd, &round, sizeof(round)) != sizeof(round)) ::_exit(3);
    }
}

// The last round the child has reported, reading until it reaches a round or the pipe closes
// (the child has died). However slow the machine, only the child's progress counts.
std::int64_t readRounds(int fd, std::int64_t until) {
    std::int64_t last = -1;
    while (last < until) {
        pollfd poller{fd, POLLIN, 0};
        if (::poll(&poller, 1, -1) <= 0) continue;
        std::int64_t rounds[256];
        const ssize_t count = ::read(fd, rounds, sizeof(rounds));
        if (count <= 0) break;
        last = rounds[count / static_cast<ssize_t>(sizeof(std::int64_t)) - 1];
    }
    return last;
}

TEST(TankSaveCrash, KilledDuringSavesLeavesAWholeTank) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kForkedChildHangs;

    ScratchDirectory directory;
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> killDelayMs(0, 40);
    std::int64_t nextRound = 0;

    for (int attempt = 0; attempt < 6; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            saveTanksUntilKilled(directory.path(), nextRound, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        const std::int64_t started = readRounds(pipeFds[0], nextRound + 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(killDelayMs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Whatever the child reported before it died; its end of the pipe is closed now.
        const std::int64_t reported = std::max(started, readRounds(pipeFds[0], std::numeric_limits<std::int64_t>::max()));
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;
        ASSERT_GE(reported, nextRound + 5) << "the child saved too few tanks";

        engine::Log::setEcho(false);
        engine::Log::beginCapture();
        {
            GameProcess process(directory.path());
            engine::Store& store = process.engine->store();
            // The tank of one whole round, the one the saved exit time names: the last one
            // reported or the one after it, cut off after its commit.
            const std::int64_t round = SaveData::readTime(SaveKey::kExitTime) - testing_support::kStartTime;
            EXPECT_GE(round, reported);
            EXPECT_LE(round, reported + 1);
            const int kind = kindOfRound(round);
            for (int slot = 0; slot < 30; ++slot) {
                EXPECT_EQ(store.getInt(SaveData::getExistanceKey(slot), -2), kind) << "slot " << slot;
                EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(slot)), testing_support::kStartTime + round + 14400)
                    << "slot " << slot;
            }

            GameScene& game = process.startGame();
            ASSERT_EQ(game.getManager().getWFCount(), 30);
            for (const WaterFlea& flea : game.getManager().getWFs()) EXPECT_EQ(flea.getMyId(), kind);
            EXPECT_TRUE(model_test::cellsAreWhole(game.getManager()));
            nextRound = round + 1;
            // The engine goes without the tank view leaving the stage, so nothing is saved over
            // the tank the crash left.
        }
        engine::Log::endCapture();
    }
}

}  // namespace
