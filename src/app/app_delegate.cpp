/*
 * Starts the game and passes on the app's changes of state. Launching sets the surface attributes,
 * restores the language, makes a view if there is none, sets up the stage, restores the sound
 * switch and runs the splash. The lasting choices, language and mute, live in the store and are
 * copied from there into Languages and Sound.
 */
#include "app/app_delegate.h"

#include "app/screen_list.h"
#include "app/splash_scene.h"
#include "app/title_scene.h"
#include "common/game_events.h"
#include "common/scene_flow.h"
#include "common/sound.h"
#include "engine/engine.h"
#include "engine/house_banner.h"
#include "engine/platform.h"
#include "engine/log.h"
#include "engine/stage.h"
#include "engine/store.h"
#include "game/game_scene.h"
#include "picturebook/picture_book_scene.h"
#include "save/save_data.h"
#include "shop/shop_scene.h"
#include "texts/texts.h"

void AppDelegate::initSurfaceAttributes() {
    engine::SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    attributes.multisamplingCount = 0;
    // Must run before the view is made: the web platform reads these attributes when it opens
    // WebGL for the first view.
    engine::Engine::get().stage().setSurfaceAttributes(attributes);
}

void AppDelegate::launch() {
    initSurfaceAttributes();
    applicationDidFinishLaunching();
}

engine::PointerRouter::Lifecycle AppDelegate::lifecycle() {
    // Both handlers capture this object, so it has to outlive whoever keeps them.
    return {[this] { applicationDidEnterBackground(); }, [this] { applicationWillEnterForeground(); }};
}

bool AppDelegate::applicationDidFinishLaunching() {
    ScreenList::install();
    engine::Engine& game = engine::Engine::get();
    const std::string stored = game.store().getText(SaveKey::kLanguage, "");
    if (const std::optional<Language> chosen = Languages::fromCode(stored)) {
        // An empty text means the player never chose, and passes silently. An unknown code is
        // logged, and the language chosen before the launch stays.
        Languages::choose(*chosen);
    } else if (!stored.empty()) {
        engine::Log::writef("the stored language is neither ja nor en: keeping %s", Languages::code(Languages::chosen()));
    }
    // Done before the first scene is made, so its pictures are already looked up in the right
    // language.
    applyLanguage();
    engine::Stage& stage = game.stage();
    if (stage.view() == nullptr) stage.setView(game.platform().createView(Texts::get(TextKey::WindowTitle)));
    stage.setStatsShown(false);
    stage.setFrameInterval(kFrameInterval);
    stage.setDesignResolution({kDesignWidth, kDesignHeight}, engine::FitPolicy::ShowAll);
    // Set before the first scene runs, so a muted game starts silent.
    Sound::setMuted(soundMuted());
    stage.runWithScene(SplashScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Stage& stage = engine::Engine::get().stage();
    // The stage is paused before the event goes out, so listeners run with the game already
    // stopped; coming back resumes it before its own event.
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

Language AppDelegate::language() const { return Languages::chosen(); }

void AppDelegate::setLanguage(Language language) {
    engine::Engine::get().store().setText(SaveKey::kLanguage, Languages::code(language));
    // applyLanguage reads the chosen language back from Languages, so the choice has to be made
    // first.
    Languages::choose(language);
    applyLanguage();
    engine::Log::writef("language %s", Languages::code(language));

    const engine::Scene* running = engine::Engine::get().stage().runningScene();
    // With no scene running the name stays empty and matches none of the screens below, so only
    // the settings change.
    const std::string name = running != nullptr ? running->name() : std::string();
    if (name == GameScene::kSceneName) {
        SceneFlow::fadeTo(Screen::Game);
    } else if (name == ShopScene::kSceneName) {
        SceneFlow::fadeTo(Screen::Shop);
    } else if (name == PictureBookScene::kSceneName) {
        SceneFlow::fadeTo(Screen::PictureBook);
    } else if (name == TitleScene::kSceneName) {
        SceneFlow::fadeTo(TitleScene::createScene());
    }
}

void AppDelegate::applyLanguage() {
    // Also needed at launch, when the language may come from the store or from the platform.
    engine::HouseBannerAds::setText(Texts::get(TextKey::BannerText));
    // The pictures with words in them come from the language's own folder where it has them.
    engine::Engine::get().platform().setPictureLanguage(Languages::code(Languages::chosen()));
}
