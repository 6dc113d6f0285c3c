/*
 * Builds the title in init, then waits for a tap on the start button. onTouchBegan passes a tap to
 * the button it hits but does not change the screen itself; that waits for the kChangeScene event,
 * whose listener calls changeScene to fade to the tank view. Music and the request for the monthly
 * event belong to init, so they happen each time a title is built.
 */
#include "app/title_scene.h"

#include "common/game_events.h"
#include "common/game_font.h"
#include "common/scene_flow.h"
#include "common/screen_scene.h"
#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "rules/month_event.h"
#include "save/save_data.h"
#include "texts/texts.h"

std::unique_ptr<engine::Scene> TitleScene::createScene() {
    return createScreenScene<TitleScene>(kSceneName, 0);
}

TitleScene::TitleScene() : buttonSound_(SoundPath::kButton) {}

bool TitleScene::init() {
    if (!engine::Layer::init()) return false;

    engine::Engine& game = engine::Engine::get();
    const engine::Vec2 origin = game.stage().visibleOrigin();
    const engine::Size visible = game.stage().visibleSize();

    if (std::unique_ptr<engine::Sprite> top = engine::Sprite::create(kTopPicturePath)) {
        top->setPosition(visibleCentre());
        addChild(std::move(top), 0);
    } else {
        // A missing picture is only logged; the title goes on without it, so the start button can
        // still be used.
        engine::Log::write("画像読み込み失敗");
    }

    buttons_.push_back(std::make_unique<Button_Start>(*this));

    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](const engine::Touch& touch) { return onTouchBegan(touch); };
    addTouchListener(std::move(listener));

    Sound::startMusic(SoundPath::kMainMusic, Sound::kMusicVolume);

    std::unique_ptr<engine::Label> copyright =
        boxedLabel(Texts::get(TextKey::Copyright), GameFont::kPath, kCopyrightBox, engine::TextAlignment::Left,
                   engine::VerticalAlignment::Top);
    // The box is 380 wide and centred on this point, so it runs from 390 to 10 points left of the
    // right edge.
    copyright->setPosition(origin.x + visible.width - 200.0f, origin.y + 100.0f);
    addChild(std::move(copyright), 0);

    // The tank view shows the monthly event once after every pass through the title.
    MonthEvent::askForAnnouncement();

    addCustomEventListener(GameEvent::kChangeScene, [this](engine::CustomEvent&) { changeScene(); });
    return true;
}

bool TitleScene::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 location = touch.location;
    engine::Log::write("タッチ位置取得");
    for (const std::unique_ptr<Button>& button : buttons_) {
        engine::Log::write("ボタンを探す");
        if (!button->spriteTapped(location)) continue;
        engine::Log::write("発見");
        Sound::playEffectOnce(buttonSound_);
        button->tapAction();
        // One tap works at most one button, even where two overlap; the one added to buttons_
        // first wins.
        break;
    }
    return true;
}

void TitleScene::changeScene() {
    engine::Log::write("シーン遷移開始");
    SceneFlow::fadeTo(Screen::Game);
}
