#include "app/app_delegate.h"

#include "app/screen_list.h"
#include "app/splash_scene.h"
#include "common/game_events.h"
#include "common/sound.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "save/save_data.h"

void AppDelegate::initSurfaceAttributes() {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    engine::Engine::get().stage().setSurfaceAttributes(attributes);
}

void AppDelegate::launch() {
    initSurfaceAttributes();
    applicationDidFinishLaunching();
}

engine::PointerRouter::Lifecycle AppDelegate::lifecycle() {
    return {[this] { applicationDidEnterBackground(); }, [this] { applicationWillEnterForeground(); }};
}

bool AppDelegate::applicationDidFinishLaunching() {
    ScreenList::install();
    engine::Engine& game = engine::Engine::get();
    engine::Stage& stage = game.stage();
    if (stage.view() == nullptr) stage.setView(game.platform().createView(kViewName));
    stage.setStatsShown(false);
    stage.setFrameInterval(kFrameInterval);
    stage.setDesignResolution({kDesignWidth, kDesignHeight}, engine::FitPolicy::ShowAll);
    Sound::setMuted(soundMuted());
    stage.runWithScene(SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Stage& stage = engine::Engine::get().stage();
    stage.pause();
    Sound::pauseMusic();
    stage.dispatchCustomEvent(GameEvent::kEnterToBackground);
    // The app may be ended in the background: whatever an earlier save could not write is tried again.
    engine::Engine::get().store().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Stage& stage = engine::Engine::get().stage();
    stage.resume();
    Sound::resumeMusic();
    stage.dispatchCustomEvent(GameEvent::kEnterToForeground);
}

bool AppDelegate::soundMuted() const {
    return engine::Engine::get().store().getBool(SaveKey::kSoundMuted, false);
}

void AppDelegate::setSoundMuted(bool muted) {
    engine::Engine::get().store().setBool(SaveKey::kSoundMuted, muted);
    Sound::setMuted(muted);
    engine::Log::write(muted ? "sound off" : "sound on");
}

void AppDelegate::toggleSoundMuted() {
    setSoundMuted(!soundMuted());
}
