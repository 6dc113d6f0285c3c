/*
 * Checks the title screen alone, without the app around it: what creating it starts and stores,
 * and what a tap on or beside its start button causes. showTitle() runs the title above a probe
 * node, which counts the touches that get past it and notes how many sounds had been played when a
 * change-scene event came. The tests tap in world coordinates and compare the log, the recorded
 * audio and the probe's notes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/title_scene.h"
#include "common/game_events.h"
#include "common/game_font.h"
#include "common/sound.h"
#include "engine/node.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace {

class TitleSceneTest : public testing_support::HeadlessTest {
protected:
    // Runs a new title with a probe beneath it that records the touches and the change-scene
    // events that reach it.
    void showTitle() {
        std::unique_ptr<engine::Scene> scene = TitleScene::createScene();
        ASSERT_EQ(scene->name(), "title");
        ASSERT_EQ(scene->children().size(), 1u);
        // A plain pointer into the scene, taken before the scene is moved to the stage; it is
        // valid only while that scene lives.
        title_ = static_cast<TitleScene*>(scene->children()[0].get());

        // Order -1 puts the probe beneath the title, so a touch reaches it only if the title lets
        // it through.
        engine::Node* probe = scene->addChild(engine::Node::create(), -1);
        auto touches = std::make_shared<engine::TouchListener>();
        touches->onTouchBegan = [this](const engine::Touch&) {
            ++touchesBelow_;
            return true;
        };
        probe->addTouchListener(touches);
        probe->addCustomEventListener(GameEvent::kChangeScene, [this](engine::CustomEvent&) {
            // The count at the time of the event gives the order: 1 means the button sound came
            // first, 0 that the scene change did.
            effectsWhenSceneChanges_.push_back(world().audio().effects.size());
        });
        world().stage().runWithScene(std::move(scene));
    }

    // The title's own log lines, in order.
    std::vector<std::string> titleLines() {
        // Only these lines are kept, so other logging cannot break a comparison; order and repeats
        // are preserved.
        const std::vector<std::string> ours = {"タッチ位置取得", "ボタンを探す", "発見", "シーン遷移開始"};
        std::vector<std::string> lines;
        for (const std::string& line : world().logLines()) {
            for (const std::string& wanted : ours) {
                if (line == wanted) lines.push_back(line);
            }
        }
        return lines;
    }

    engine::Vec2 startButtonCentre() {
        // Measured from the visible area, not the design's corner: halfway across and 300 above
        // the bottom edge. With an origin of 0 and a width of 750 that is (375, 300).
        const engine::Vec2 o = world().stage().visibleOrigin();
        const engine::Size s = world().stage().visibleSize();
        return {o.x + s.width * 0.5f, o.y + 300.0f};
    }

    TitleScene* title_ = nullptr;
    int touchesBelow_ = 0;
    std::vector<std::size_t> effectsWhenSceneChanges_;
};

TEST_F(TitleSceneTest, StartButtonLogsPlaysTheSoundThenChangesScene) {
    showTitle();
    // Drops what creating the title logged, leaving only the tap's lines.
    world().clearLog();

    world().tap(startButtonCentre());

    EXPECT_EQ(titleLines(),
              (std::vector<std::string>{"タッチ位置取得", "ボタンを探す", "発見", "シーン遷移開始"}));
    ASSERT_EQ(world().audio().effects.size(), 1u);
    const engine::RecordingAudio::EffectPlay& played = world().audio().effects[0];
    EXPECT_EQ(played.path, SoundPath::kButton);
    EXPECT_FALSE(played.loop);
    EXPECT_EQ(played.pitch, 1.0f);
    EXPECT_EQ(played.pan, 0.0f);
    EXPECT_EQ(played.gain, 1.0f);
    // The sound was already playing when the change-scene handlers ran.
    EXPECT_EQ(effectsWhenSceneChanges_, (std::vector<std::size_t>{1}));
    EXPECT_EQ(touchesBelow_, 0);
}

TEST_F(TitleSceneTest, MissIsClaimedAndPlaysNothing) {
    showTitle();
    world().clearLog();

    // Near the bottom left corner, well away from the start button.
    world().tap({10, 10});

    // The search is logged but not the find or the scene change, so the handler ran and stopped
    // there.
    EXPECT_EQ(titleLines(), (std::vector<std::string>{"タッチ位置取得", "ボタンを探す"}));
    EXPECT_TRUE(world().audio().effects.empty());
    EXPECT_TRUE(effectsWhenSceneChanges_.empty());
    // Zero although nothing was hit: the title claims touches that miss its button too.
    EXPECT_EQ(touchesBelow_, 0);
}

TEST_F(TitleSceneTest, CreationStartsTheMusicAndShowsTheCopyright) {
    showTitle();

    const engine::RecordingAudio& audio = world().audio();
    EXPECT_EQ(audio.musicPath, "Sounds/BGM/BGM_Main.mp3");
    EXPECT_TRUE(audio.musicLooping);
    EXPECT_EQ(audio.musicVolume, 0.5f);
    EXPECT_EQ(audio.musicStarts, 1);

    const engine::Label* copyright = nullptr;
    // The label is found by its kind, not its position among the children; with several labels the
    // last would be taken.
    for (const auto& child : title_->children()) {
        if (child->kind() == engine::NodeKind::Label) copyright = static_cast<const engine::Label*>(child.get());
    }
    ASSERT_NE(copyright, nullptr);
    EXPECT_FALSE(copyright->text().empty());
    EXPECT_EQ(copyright->fontPath(), GameFont::kPath);
    EXPECT_EQ(copyright->fontSize(), 35.0f);
    EXPECT_EQ(copyright->alignment(), engine::TextAlignment::Left);
    EXPECT_EQ(copyright->verticalAlignment(), engine::VerticalAlignment::Top);
    EXPECT_EQ(copyright->position(), (engine::Vec2{550, 100}));
    EXPECT_EQ(copyright->localZOrder(), 0);
}

TEST_F(TitleSceneTest, EveryCreationAsksForTheMonthlyEventAgain) {
    // Two different months show that the reset does not depend on the stored value.
    for (const int announced : {4, 11}) {
        world().store().setInt(SaveKey::kEventMonth, announced);
        // The scene is never run, so the reset must happen during creation itself.
        std::unique_ptr<engine::Scene> scene = TitleScene::createScene();
        // The fallback 0 differs from the expected -1, so a missing entry would fail the check as
        // well.
        EXPECT_EQ(world().store().getInt(SaveKey::kEventMonth, 0), -1);
    }
}

}  // namespace
