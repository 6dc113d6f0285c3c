// Any bytes as the saved game: the real SQLite store opens the file (keeping it aside when it is
// damaged), and the tank view, the shop and the picture book with every detail popup are shown
// from what it read, on the headless stage, without a crash or undefined behaviour.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/app_delegate.h"
#include "app/screen_list.h"
#include "engine/engine.h"
#include "engine/headless_platform.h"
#include "engine/log.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "fuzz_scratch.h"
#include "game/game_scene.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "picturebook/picture_book_scene.h"
#include "platform/sqlite/sqlite_store.h"
#include "shop/shop_scene.h"

namespace {

// 2026-03-10 12:00:00 UTC, in a month with a seasonal kind.
constexpr std::int64_t kNow = 1773144000;
constexpr float kFrame = 1.0f / 60.0f;

const std::filesystem::path& dataDirectory() { return fuzzScratchDirectory(); }

void writeStoreFile(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory(), ignored);
    std::filesystem::create_directories(dataDirectory());
    std::ofstream file(dataDirectory() / sqlite::SqliteStore::kFileName, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::unique_ptr<engine::Engine> startEngine() {
    engine::EngineServices services;
    services.platform =
        std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(DAPHNIA_FUZZ_RESOURCES));
    services.store = std::make_unique<sqlite::SqliteStore>(dataDirectory());
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.ads = std::make_unique<engine::RecordingAds>();
    services.clock = std::make_unique<engine::SettableClock>(kNow);
    services.random = std::make_unique<engine::SeededRandomSource>(1);
    auto engine = std::make_unique<engine::Engine>(std::move(services));
    // The process-wide spawn state starts afresh, as in a new process.
    Table::init();
    WF_Manager::resetProbability();
    WF_Manager::rotPurchase = 0;
    WF_Manager::createPurchase = 0;
    AppDelegate app;
    app.launch();
    return engine;
}

void runFrames(engine::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.stage().tick(kFrame);
}

void tap(engine::Engine& engine, engine::Vec2 point) {
    engine.stage().touchBegan(point);
    engine.stage().touchEnded(point);
}

template <class ScreenLayer>
ScreenLayer* show(engine::Engine& engine, std::unique_ptr<engine::Scene> scene) {
    engine.stage().runWithScene(std::move(scene));
    runFrames(engine, 2);
    engine::Scene* running = engine.stage().runningScene();
    if (running == nullptr || running->children().empty()) return nullptr;
    return dynamic_cast<ScreenLayer*>(running->children().front().get());
}

void visitTank(engine::Engine& engine) {
    show<GameScene>(engine, GameScene::createScene());
    // A minute's tick, a tap in the tank, and a trip to the background and back (which saves).
    runFrames(engine, 61);
    tap(engine, {375.0f, 667.0f});
    runFrames(engine, 30);
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    runFrames(engine, 2);
}

void visitShop(engine::Engine& engine) {
    ShopScene* shop = show<ShopScene>(engine, ShopScene::createScene());
    if (shop == nullptr) return;
    // Every family's list (the first button leads back to the tank and is left alone).
    const std::size_t count = shop->buttons().size();
    for (std::size_t i = 1; i < count; ++i) {
        tap(engine, shop->buttons()[i]->position());
        runFrames(engine, 2);
        tap(engine, {20.0f, 20.0f});
        runFrames(engine, 2);
    }
}

void visitPictureBook(engine::Engine& engine) {
    PictureBookScene* book = show<PictureBookScene>(engine, PictureBookScene::createScene());
    if (book == nullptr) return;
    for (int page = 0; page < book->pageCount(); ++page) {
        book->changeSprites(page);
        for (std::size_t slot = 0; slot < book->entries().size(); ++slot) {
            const engine::Sprite* sprite = book->entries()[slot].sprite();
            if (sprite == nullptr || !book->entries()[slot].isRegistered()) continue;
            // The popup opens on the slot, and any touch closes it.
            const engine::Size size = sprite->contentSize();
            tap(engine, sprite->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f}));
            runFrames(engine, 1);
            tap(engine, {20.0f, 20.0f});
            runFrames(engine, 1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(std::getenv("DAPHNIA_FUZZ_LOG") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeStoreFile(data, size);
    engine::Log::beginCapture();
    {
        std::unique_ptr<engine::Engine> engine = startEngine();
        visitTank(*engine);
        visitShop(*engine);
        visitPictureBook(*engine);
    }
    engine::Log::endCapture();
    return 0;
}
