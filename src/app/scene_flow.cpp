/*
 * Passes the new scene to the engine's stage for a one-second fade, and drops a null scene.
 */
#include "app/scene_flow.h"

#include "engine/engine.h"
#include "game/game_scene.h"

void SceneFlow::fadeTo(std::unique_ptr<engine::Scene> scene) {
    if (!scene) return;
    engine::Engine::get().stage().replaceScene(std::move(scene), kFadeSeconds);
}

std::unique_ptr<engine::Scene> SceneFlow::createGameScreen() {
    return GameScene::createScene();
}
