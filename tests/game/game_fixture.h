#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "game/game_scene.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "save/save_data.h"
#include "support/headless_stage.h"

namespace game_test {

// The tank view on a headless stage. The process-wide spawn state is put back to its starting
// values first, since earlier tests in the process may have raised it.
class GameSceneTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Table::init();
        WF_Manager::resetProbability();
        WF_Manager::rotPurchase = 0;
        WF_Manager::createPurchase = 0;
    }

    // A returning player: the tutorial is done and the monthly event was seen.
    void skipFirstRunPopups() {
        store().setInt(SaveKey::kFirstTime, 1);
        store().setInt(SaveKey::kEventMonth, 2);
    }

    // Builds a new tank view and runs it; the previous screen leaves at once.
    GameScene& startGame() {
        world().stage().runWithScene(GameScene::createScene());
        return game();
    }

    // Leaves the tank view for a plain screen, as a change to the shop would.
    void leaveGame() {
        std::unique_ptr<engine::Scene> elsewhere = engine::Scene::create();
        elsewhere->setName("elsewhere");
        world().stage().runWithScene(std::move(elsewhere));
    }

    GameScene& game() {
        engine::Scene* scene = world().stage().runningScene();
        EXPECT_NE(scene, nullptr);
        EXPECT_EQ(scene->name(), GameScene::kSceneName);
        auto* layer = dynamic_cast<GameScene*>(scene->children().front().get());
        EXPECT_NE(layer, nullptr);
        return *layer;
    }

    WF_Manager& tank() { return game().getManager(); }
    engine::Store& store() { return world().store(); }
    std::int64_t now() { return world().clock().now(); }

    // Where the water flea at an index stands now.
    engine::Vec2 fleaAt(int index) { return tank().getMadeWFs(index)->getSpriteData()->position(); }

    // Empties part of the tank the quick way, without animations or coins.
    void removeFleas(int count) {
        for (int i = 0; i < count; ++i) {
            tank().getMadeWFs(0)->removeSprite();
            tank().deleteWF(0);
        }
    }

    // The water flea that a touch on the index's flea would reach: that flea, sure not to
    // escape, and the newest one under it.
    int touchableFlea(int index) {
        const int reached = tank().getTouchIndex(fleaAt(index));
        tank().getMadeWFs(reached)->setDropout(false);
        return reached;
    }

    int effectCount(const std::string& path) {
        int count = 0;
        for (const auto& effect : world().audio().effects) count += effect.path == path ? 1 : 0;
        return count;
    }

    std::int32_t catchCount(int kind) { return store().getInt(SaveData::getRegisterNumKey(kind), 0); }
};

}  // namespace game_test
