/*
 * Runs parsed scripts through a ScriptRunner against a small engine in this process, without a
 * window or a player process. Effects are collected in four places: touches reach a listener that
 * notes them with the frame count, background, foreground and screenshot requests reach a
 * recording host, and dumps and errors go to two string streams. One runner serves a whole test,
 * so frames, part seconds and collected output carry over from one run call to the next, while
 * script line numbers start again at 1.
 */
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "engine/node.h"
#include "platform/sdl/test_assets.h"

namespace {

using engine::Vec2;

// Notes the runner's requests in the order they arrive, so a test can tell how far a script got
// and what it asked for first.
class RecordingHost final : public desktop::ScriptHost {
public:
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    // Writes no file and reports success, so a script goes on past its screenshot.
    bool saveScreenshot(const std::filesystem::path& file) override {
        calls.push_back("screenshot " + file.string());
        return true;
    }
    std::vector<std::string> calls;
};

// A running scene named "game" whose every touch is recorded, with the frame it came in.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.addPicture("Image/WF/WF_1.png", 20, 20, {255, 0, 0, 255});
        assets_.addPicture("Image/WF/WF_2.png", 20, 20, {0, 0, 255, 255});
        engine::Engine& engine = assets_.startEngine(1000);
        auto scene = engine::Scene::create();
        scene->setName("game");
        auto listener = std::make_shared<engine::TouchListener>();
        listener->onTouchBegan = [this](const engine::Touch& t) {
            record("began", t.location);
            return true;
        };
        listener->onTouchMoved = [this](const engine::Touch& t) { record("moved", t.location); };
        listener->onTouchEnded = [this](const engine::Touch& t) { record("ended", t.location); };
        scene->addTouchListener(listener);
        // The plain pointer is taken before the scene is moved into the stage, because the local
        // is empty afterwards. It owns nothing.
        scene_ = scene.get();
        engine.stage().runWithScene(std::move(scene));
        // record() asks the runner for its frame count, so no touch may arrive before this line
        // has run.
        runner_ = std::make_unique<desktop::ScriptRunner>(engine, assets_.clock(), host_, out_, err_);
    }

    // The parent takes the sprite over; the returned pointer is for further setup and must not be
    // deleted.
    engine::Sprite* addSprite(engine::Node& parent, const char* picture, Vec2 at, int z = 0) {
        auto sprite = engine::Sprite::create(picture);
        sprite->setPosition(at);
        return parent.addChild(std::move(sprite), z);
    }

    // A parse error is reported but does not stop the call, so the commands that were parsed still
    // run.
    desktop::ScriptRunner::Outcome run(const std::string& script) {
        const desktop::ParsedScript parsed = desktop::parseScript(script);
        EXPECT_FALSE(parsed.error);
        return runner_->run(parsed.commands);
    }

    // Coordinates are cut to whole numbers and the frames run so far follow the @, so "moved 100
    // 200 @1" is a move after one frame.
    void record(const char* what, Vec2 at) {
        touches_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(at.x)) + " " +
                           std::to_string(static_cast<int>(at.y)) + " @" +
                           std::to_string(runner_->framesRun()));
    }

    // Members are destroyed in reverse order, so the runner, declared after the assets, the host
    // and the streams it was given, goes before them.
    sdl_testing::TestAssets assets_;
    engine::Scene* scene_ = nullptr;
    RecordingHost host_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<desktop::ScriptRunner> runner_;
    std::vector<std::string> touches_;
};

TEST_F(ScriptRunnerTest, TapSpriteTapsTheCentreOfTheTopMostVisibleMatch) {
    addSprite(*scene_, "Image/WF/WF_1.png", {100, 100}, 1);
    addSprite(*scene_, "Image/WF/WF_1.png", {300, 300}, 2);
    addSprite(*scene_, "Image/WF/WF_1.png", {500, 500}, 3)->setVisible(false);
    // A decoy for both taps: it shows WF_2 itself at the highest z, and its child shows WF_1
    // without being hidden on its own account. Neither may be picked, which leaves 300 300 for the
    // first tap and 200 700 for the second.
    engine::Sprite* hiddenParent = addSprite(*scene_, "Image/WF/WF_2.png", {600, 600}, 4);
    hiddenParent->setVisible(false);
    addSprite(*hiddenParent, "Image/WF/WF_1.png", {10, 10});
    addSprite(*scene_, "Image/WF/WF_2.png", {200, 700}, 0);

    EXPECT_EQ(run("tap-sprite WF_1\ntap-sprite Image/WF/WF_2.png\n").status, 0);
    EXPECT_EQ(touches_, (std::vector<std::string>{"began 300 300 @0", "ended 300 300 @0", "began 200 700 @0",
                                                  "ended 200 700 @0"}));

    const auto missing = run("frames 1\ntap-sprite WF_9\nbackground\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(err_.str().find("line 2: no visible sprite shows a picture containing \"WF_9\""),
              std::string::npos)
        << err_.str();
    EXPECT_TRUE(host_.calls.empty()) << "the run stops at the failing line";
}

TEST_F(ScriptRunnerTest, ClockMovesInWholeSecondsWithFramesAndJumpsWithAway) {
    engine::Clock& clock = engine::Engine::get().clock();
    // Sixty frames make a second, so 59 leave the clock at 1000 and the next one moves it.
    run("frames 59\n");
    EXPECT_EQ(clock.now(), 1000);
    run("frames 1\n");
    EXPECT_EQ(clock.now(), 1001);
    // 2.5 s are 150 frames, which brings the total to 60 + 150 = 210. The clock gains two whole
    // seconds and 30 frames are left over.
    run("wait 2.5\n");
    EXPECT_EQ(runner_->framesRun(), 210u);
    EXPECT_EQ(clock.now(), 1003);
    run("away 3600\n");
    EXPECT_EQ(clock.now(), 4603);
    EXPECT_EQ(runner_->framesRun(), 210u) << "away runs no frames";
    // These 30 frames complete the second begun by the 30 left over before the away.
    run("wait 0.5\n");
    EXPECT_EQ(clock.now(), 4604) << "half seconds add up across commands";
}

TEST_F(ScriptRunnerTest, ClockStartedAtTheLatestTimeStaysThere) {
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    // One second below the largest value. The 120 frames are two seconds, so the second of them,
    // the away and the wait would each overflow if the clock did not stop at the top.
    assets_.clock().set(kLatest - 1);
    EXPECT_EQ(run("frames 120\naway 86400\nwait 1\n").status, 0);
    EXPECT_EQ(engine::Engine::get().clock().now(), kLatest);
}

TEST_F(ScriptRunnerTest, DragPressesMovesWithAFrameBeforeEachStepAndReleases) {
    // Three steps over 300 x 600 move 100 x 200 each. The release comes in the frame of the last
    // move, and the commands after the drag run no frame, so all of them stay at @3.
    EXPECT_EQ(run("drag 0 0 300 600 3\ntap 5 6\npress 1 2\nmove 3 4\nrelease 7 8\n").status, 0);
    EXPECT_EQ(touches_,
              (std::vector<std::string>{"began 0 0 @0", "moved 100 200 @1", "moved 200 400 @2",
                                        "moved 300 600 @3", "ended 300 600 @3", "began 5 6 @3",
                                        "ended 5 6 @3", "began 1 2 @3", "moved 3 4 @3", "ended 7 8 @3"}));
}

TEST_F(ScriptRunnerTest, ExpectSceneStopsOnAnotherSceneAndQuitGoesToTheBackgroundFirst) {
    EXPECT_EQ(run("expect-scene game\nforeground\n").status, 0);
    const auto wrong = run("expect-scene shop\nbackground\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_FALSE(wrong.quit);
    EXPECT_NE(err_.str().find("line 1: expected the scene \"shop\" but \"game\" is running"),
              std::string::npos)
        << err_.str();

    // The host's list spans all three runs: the failed one added nothing, quit itself added
    // "background", and the foreground after it was not reached.
    const auto quit = run("screenshot a.png\nquit\nforeground\n");
    EXPECT_EQ(quit.status, 0);
    EXPECT_TRUE(quit.quit);
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"foreground", "screenshot a.png", "background"}));
}

// A scene that fades in is running before its fade ends, and taps until then are dropped:
// wait-scene runs frames until the fade is done, and fails after its time.
TEST_F(ScriptRunnerTest, WaitSceneRunsFramesUntilTheSceneHasFadedIn) {
    auto shop = engine::Scene::create();
    shop->setName("shop");
    // A fade of 1 s lasts 60 frames, and the range below leaves up to two more for it to be
    // finished.
    engine::Engine::get().stage().replaceScene(std::move(shop), 1.0f);
    const std::int64_t before = runner_->framesRun();
    EXPECT_EQ(run("wait-scene shop\nexpect-scene shop\n").status, 0);
    EXPECT_FALSE(engine::Engine::get().stage().isInTransition());
    const std::int64_t waited = runner_->framesRun() - before;
    EXPECT_GE(waited, 60);
    EXPECT_LE(waited, 62);
    EXPECT_EQ(run("wait-scene shop\n").status, 0);
    EXPECT_EQ(runner_->framesRun() - before, waited) << "a settled scene costs no frame";

    // 0.5 s are 30 frames, all of which are run before the wait gives up.
    const auto missing = run("wait-scene picturebook 0.5\nbackground\n");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(runner_->framesRun() - before, waited + 30);
    EXPECT_NE(err_.str().find("line 1: the scene \"picturebook\" was not showing, its transition done, within 0.5 s "
                              "(\"shop\" is running)"),
              std::string::npos)
        << err_.str();
    EXPECT_TRUE(host_.calls.empty()) << "the script stopped at the failing line";
}

TEST_F(ScriptRunnerTest, DumpsListTheDrawnSceneAndTheStore) {
    engine::Sprite* flea = addSprite(*scene_, "Image/WF/WF_1.png", {100.5f, 200.25f});
    flea->setOpacity(128);
    // The line break and the quotes check that the dump escapes them, which keeps each node on one
    // line.
    auto label = engine::Label::create("coins\n\"12\"", "fonts/none.ttf", 20);
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition({10, 20});
    flea->addChild(std::move(label));
    addSprite(*scene_, "Image/WF/WF_2.png", {1, 1})->setVisible(false);
    engine::Engine::get().store().setInt("POSSESS_COIN", 12);
    engine::Engine::get().store().setBool("FIRST_TIME", true);

    run("dump-scene\ndump-store\n");
    std::istringstream lines(out_.str());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // Three lines for the scene, the sprite and its label, and two for the store. The hidden
    // sprite gets none.
    ASSERT_EQ(all.size(), 5u) << out_.str();
    EXPECT_EQ(all[0], "0 scene 0 0 750 1334 255");
    EXPECT_EQ(all[1], "1 sprite 100.5 200.25 20 20 128 \"Image/WF/WF_1.png\"");
    // Positions are given in the scene. The sprite's lower left corner is at 90.5 190.25, half its
    // size of 20 from its centre, and the label's 10 20 is added to that. The label's size is not
    // compared, because it depends on the font.
    EXPECT_EQ(all[2].rfind("2 label 100.5 210.25 ", 0), 0u) << all[2];
    // The label's own opacity was not set; 128 is its parent's.
    EXPECT_NE(all[2].find(" 128 \"coins\\n\\\"12\\\"\""), std::string::npos) << all[2];
    // The entries come out by name, although the coins were set first.
    EXPECT_EQ(all[3], "FIRST_TIME\tbool\ttrue");
    EXPECT_EQ(all[4], "POSSESS_COIN\tint\t12");
}

// A label its box breaks is listed with its own text and the text as drawn; one that fits its
// box is listed as before.
TEST_F(ScriptRunnerTest, DumpsShowTheTextAsTheBoxBreaksIt) {
    auto wrapped = engine::Label::create("one two three", "fonts/none.ttf", 20);
    wrapped->setBoxWidth(60);
    scene_->addChild(std::move(wrapped));
    auto fitting = engine::Label::create("one", "fonts/none.ttf", 20);
    fitting->setBoxWidth(600);
    scene_->addChild(std::move(fitting));

    run("dump-scene\n");
    const std::string dump = out_.str();
    // The breaks in the shown text are written as a backslash and an n, so the entry stays on one
    // line.
    EXPECT_NE(dump.find("\"one two three\" shown \"one\\ntwo\\nthree\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find(" \"one\"\n"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("\"one\" shown"), std::string::npos) << dump;
}

}  // namespace
