/*
 * Shows the launch picture in the middle, then fades to the title when a one-shot timer runs out.
 * The timer starts in onEnter, not in init, so the second counts from when the scene is shown.
 */
#include "app/splash_scene.h"

#include "app/title_scene.h"
#include "common/scene_flow.h"
#include "common/screen_scene.h"
#include "engine/engine.h"
#include "engine/log.h"

std::unique_ptr<engine::Scene> SplashScene::createScene() {
    return createScreenScene<SplashScene>("splash", 0);
}

bool SplashScene::init() {
    if (!engine::Layer::init()) return false;

    const engine::Size visible = engine::Engine::get().stage().visibleSize();
    std::unique_ptr<engine::Sprite> picture = engine::Sprite::create(kPicturePath);
    if (!picture) {
        engine::Log::write("画像読み込み失敗");
        // Still a success without the picture: the scene must exist for its timer to lead on to
        // the title.
        return true;
    }
    // Half the visible size without the visible origin, as the launch image has always stood.
    picture->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    addChild(std::move(picture), 0);
    return true;
}

void SplashScene::onEnter() {
    engine::Layer::onEnter();
    scheduleOnce([this](float dt) { finishSplash(dt); }, kShowSeconds);
}

void SplashScene::finishSplash(float) {
    SceneFlow::fadeTo(TitleScene::createScene());
}
