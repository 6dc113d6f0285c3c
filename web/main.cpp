// The game in a browser tab. The page (web/page/, joined into game.js) loads the program, the
// splash's picture and the saved store from IndexedDB before it calls main, and the rest of the
// assets with the web font while the splash stands (see holdSplash); from then on the browser
// drives everything:
// each animation frame ticks the stage and draws it, and the page forwards pointer events,
// resizes and going hidden or visible to the functions exported below.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <emscripten.h>

#include "app/app_delegate.h"
#include "app/started_game.h"
#include "app/text_boxes.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/house_banner.h"
#include "engine/log.h"
#include "engine/pointer_router.h"
#include "engine/random.h"
#include "engine/scene_inspection.h"
#include "engine/shown_text.h"
#include "platform/posix/urandom_source.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/sqlite/store_transfer.h"
#include "platform/web/flushing_store.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_bridge.h"
#include "platform/web/web_platform.h"
#include "save/save_key_table.h"
#include "texts/language.h"

namespace {

// Where the page puts the packed assets and mounts the lasting storage.
constexpr const char* kAssetsRoot = "/assets";
constexpr const char* kDataDirectory = "/data";

// The splash gives way to the title after a second of its own time. Until the page has put the
// title's pictures in place, the splash's time stands still just short of that.
constexpr const char* kSplashScene = "splash";
constexpr float kSplashHoldSeconds = 0.95f;

// The same house ad account as the desktop player's default.
const engine::AdAccount kAdAccount{"100001", "200002", "300003"};

// Everything the page's one game holds.
struct WebGame {
    std::unique_ptr<StartedGame> started;
    web::WebPlatform* platform = nullptr;
    engine::HouseBannerAds* banner = nullptr;
    sqlite::SqliteStore* sqlite = nullptr;  // the store under the flushing one
    std::unique_ptr<engine::PointerRouter> input;
    engine::Size view{750.0f, 1334.0f};  // the canvas in CSS pixels
    engine::Size pixels{750.0f, 1334.0f};  // its backing store
    double lastFrameMilliseconds = 0.0;
    std::string shownScene;
    bool shownSettled = false;
    std::string answer;  // the text the last inspection call returned
    // The time the frame updates (stage ticks) took, for the page's figures.
    double updateMilliseconds = 0.0;
    std::uint64_t updates = 0;
    // Whether every asset is in place yet, and how long the splash has run.
    bool assetsArrived = false;
    float splashSeconds = 0.0f;

    engine::Engine& engine() { return started->engine(); }
    AppDelegate& app() { return started->app(); }
};

std::unique_ptr<WebGame> game;

// "--seed N" (digits only) makes the draws repeatable, for tests of the page.
std::unique_ptr<engine::RandomSource> randomSource(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag != "--seed") continue;
        if (!value.empty() && value.size() <= 10 && value.find_first_not_of("0123456789") == std::string::npos) {
            return std::make_unique<engine::SeededRandomSource>(
                static_cast<std::uint32_t>(std::strtoull(value.c_str(), nullptr, 10)));
        }
        engine::Log::writef("the seed must be digits, not \"%s\": drawing from the system", value.c_str());
    }
    return std::make_unique<posix::UrandomSource>();
}

// "--language ja|en": the language the page found in navigator.languages. A language the player
// chose in the page's menu is kept in the store and wins over it at launch.
Language pageLanguage(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "--language") continue;
        if (const std::optional<Language> language = Languages::fromCode(argv[i + 1])) return *language;
        engine::Log::writef("the page's language must be ja or en, not %s", engine::shownText(argv[i + 1]).c_str());
    }
    return Language::English;
}

void reportScene(const engine::Stage& stage) {
    const engine::Scene* scene = stage.runningScene();
    const std::string name = scene != nullptr ? scene->name() : std::string();
    const bool settled = !stage.isInTransition();
    if (name == game->shownScene && settled == game->shownSettled) return;
    game->shownScene = name;
    game->shownSettled = settled;
    daphnia_scene_shown(name.c_str(), settled ? 1 : 0);
}

// The part of a frame's time the stage may run: all of it, but while the splash waits for the
// rest of the assets only up to its hold.
float holdSplash(const engine::Stage& stage, float dt) {
    if (game->assetsArrived) return dt;
    const engine::Scene* scene = stage.runningScene();
    if (scene == nullptr || scene->name() != kSplashScene) return dt;
    const float step = std::min(dt, std::max(0.0f, kSplashHoldSeconds - game->splashSeconds));
    game->splashSeconds += step;
    return step;
}

void frame() {
    engine::Stage& stage = game->engine().stage();
    const double now = emscripten_get_now();
    // The stage caps a long gap itself, and the first frame after coming back has dt = 0.
    const double dt = game->lastFrameMilliseconds > 0.0 ? (now - game->lastFrameMilliseconds) / 1000.0 : 0.0;
    game->lastFrameMilliseconds = now;
    if (game->input->inBackground()) return;
    stage.tick(holdSplash(stage, static_cast<float>(dt)));
    game->updateMilliseconds += emscripten_get_now() - now;
    ++game->updates;
    if (web::WebRenderer* renderer = game->platform->renderer()) renderer->draw(stage, game->banner, game->pixels);
    reportScene(stage);
}

void start(int argc, char** argv) {
    game = std::make_unique<WebGame>();
    engine::EngineServices services;
    auto platform = std::make_unique<web::WebPlatform>(engine::AssetLibrary(kAssetsRoot));
    game->platform = platform.get();
    services.platform = std::move(platform);
    auto sqlite = std::make_unique<sqlite::SqliteStore>(kDataDirectory);
    game->sqlite = sqlite.get();
    services.store = std::make_unique<web::FlushingStore>(std::move(sqlite), [] { daphnia_storage_flush_soon(); });
    services.audio = std::make_unique<web::WebAudio>();
    auto banner = std::make_unique<engine::HouseBannerAds>(kAdAccount);
    game->banner = banner.get();
    services.ads = std::move(banner);
    services.clock = std::make_unique<engine::SystemClock>();
    services.random = randomSource(argc, argv);
    Languages::choose(pageLanguage(argc, argv));
    game->started = std::make_unique<StartedGame>(std::move(services));
    game->input =
        std::make_unique<engine::PointerRouter>(game->engine().stage(), game->banner, game->app().lifecycle());
}

}  // namespace

extern "C" {

// The canvas's size in CSS pixels and its backing store in pixels.
EMSCRIPTEN_KEEPALIVE void daphnia_view_resized(double cssWidth, double cssHeight, double pixelWidth,
                                               double pixelHeight) {
    if (game == nullptr) return;
    game->view = {static_cast<float>(cssWidth), static_cast<float>(cssHeight)};
    game->pixels = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

// phase: 0 down, 1 move, 2 up, 3 cancelled; pointer: 0 mouse, 1 finger. CSS pixels from the
// canvas's top-left corner.
EMSCRIPTEN_KEEPALIVE void daphnia_pointer(int phase, int pointer, double x, double y) {
    if (game == nullptr) return;
    const auto kind = pointer == 0 ? engine::PointerRouter::Pointer::Mouse : engine::PointerRouter::Pointer::Finger;
    const engine::Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    switch (phase) {
    case 0: game->input->press(kind, point, game->view); break;
    case 1: game->input->move(kind, point, game->view); break;
    case 2: game->input->release(kind, point, game->view); break;
    default: game->input->cancel(kind); break;
    }
}

// Every asset the first screens need is in place (the page fetches most of them while the splash
// stands).
EMSCRIPTEN_KEEPALIVE void daphnia_assets_arrived() {
    if (game == nullptr) return;
    game->assetsArrived = true;
    game->platform->noteArrivals();
}

// The pictures that come only when first shown, a line each: path, width, height, tab-separated.
EMSCRIPTEN_KEEPALIVE void daphnia_pictures_expected(const char* listing) {
    if (game != nullptr && listing != nullptr) game->platform->expectPictures(listing);
}

// The page wrote a pack of those pictures into the assets' folder.
EMSCRIPTEN_KEEPALIVE void daphnia_assets_added() {
    if (game != nullptr) game->platform->noteArrivals();
}

EMSCRIPTEN_KEEPALIVE void daphnia_page_hidden(int hidden) {
    if (game == nullptr) return;
    if (hidden != 0) {
        game->input->enterBackground();
    } else {
        game->input->enterForeground();
    }
}

// The language the game shows now, "ja" or "en": after main, the stored choice or the one the
// page passed as "--language".
EMSCRIPTEN_KEEPALIVE const char* daphnia_language() {
    return Languages::code(Languages::chosen());
}

// The player chose a language in the page's menu ("ja" or "en"; anything else is logged and
// changes nothing): the game switches at once, rebuilding the screen it shows, and keeps the
// choice in the store for the next visit.
EMSCRIPTEN_KEEPALIVE void daphnia_set_language(const char* code) {
    if (game == nullptr || code == nullptr) return;
    const std::optional<Language> language = Languages::fromCode(code);
    if (!language) {
        engine::Log::writef("no language %s: ja or en", engine::shownText(code).c_str());
        return;
    }
    game->app().setLanguage(*language);
}

// The browser gave back the WebGL context it had taken away: the textures are made again.
EMSCRIPTEN_KEEPALIVE void daphnia_gl_restored() {
    if (game == nullptr) return;
    if (web::WebRenderer* renderer = game->platform->renderer()) renderer->contextRestored();
}

// The running scene's name ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* daphnia_scene_name() {
    if (game == nullptr) return "";
    const engine::Scene* scene = game->engine().stage().runningScene();
    game->answer = scene != nullptr ? scene->name() : std::string();
    return game->answer.c_str();
}

// Every text of the language ("ja" or "en") that does not fit the box of its label as this
// browser measures the game font, one per line; empty when every one fits. The page's tests ask
// it in a page of that language, whose font is loaded.
EMSCRIPTEN_KEEPALIVE const char* daphnia_texts_outside_boxes(const char* code) {
    if (game == nullptr || code == nullptr) return "";
    const std::optional<Language> language = Languages::fromCode(code);
    game->answer.clear();
    if (!language) return "";
    for (const std::string& fault : textsOutsideTheirBoxes(game->engine().platform(), *language)) {
        game->answer += fault;
        game->answer += '\n';
    }
    return game->answer.c_str();
}

// Every stored entry, one per line: key, tab, type name, tab, value as text (tabs and line
// breaks inside a text are written as \t and \n, backslashes as \\).
EMSCRIPTEN_KEEPALIVE const char* daphnia_store_entries() {
    if (game == nullptr) return "";
    game->answer.clear();
    for (const engine::StoredValue& entry : game->engine().store().entries()) {
        game->answer += entry.key;
        game->answer += '\t';
        game->answer += engine::storedTypeName(entry.type);
        game->answer += '\t';
        for (const char c : entry.text) {
            switch (c) {
            case '\\': game->answer += "\\\\"; break;
            case '\t': game->answer += "\\t"; break;
            case '\n': game->answer += "\\n"; break;
            default: game->answer += c; break;
            }
        }
        game->answer += '\n';
    }
    return game->answer.c_str();
}

// What the scene draws, in the desktop player's dump-scene format: one line per drawn node.
EMSCRIPTEN_KEEPALIVE const char* daphnia_scene_dump() {
    if (game == nullptr) return "";
    std::ostringstream out;
    if (const engine::Scene* scene = game->engine().stage().runningScene()) engine::dumpScene(*scene, out);
    game->answer = out.str();
    return game->answer.c_str();
}

// The centre, in design points, of the top-most drawn sprite whose picture path holds the text;
// `axis` 0 gives x, 1 gives y; NaN when no drawn sprite does.
EMSCRIPTEN_KEEPALIVE double daphnia_sprite_centre(const char* pictureText, int axis) {
    const engine::Scene* scene = game != nullptr ? game->engine().stage().runningScene() : nullptr;
    if (scene == nullptr) return std::nan("");
    const auto centre = engine::topmostSpriteCentre(*scene, pictureText);
    if (!centre) return std::nan("");
    return axis == 0 ? centre->x : centre->y;
}

// A design point in CSS pixels from the canvas's top-left corner; `axis` 0 gives x, 1 gives y.
EMSCRIPTEN_KEEPALIVE double daphnia_design_to_view(double x, double y, int axis) {
    if (game == nullptr) return 0.0;
    const engine::Vec2 point = game->input->toView({static_cast<float>(x), static_cast<float>(y)}, game->view);
    return axis == 0 ? point.x : point.y;
}

// The frame updates so far and the time they took. The browser's clock is coarse (a tenth of a
// millisecond), so one update cannot be timed, but the mean over many is fair.
EMSCRIPTEN_KEEPALIVE double daphnia_frame_update_count() {
    return game != nullptr ? static_cast<double>(game->updates) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double daphnia_frame_update_ms() { return game != nullptr ? game->updateMilliseconds : 0.0; }

// Runs `count` frame updates of `seconds` each back to back and answers the milliseconds they
// took, for the benchmark that holds the web's update against the desktop's at the same frame
// length: the browser's clock cannot time one update, but it can time many in a row.
EMSCRIPTEN_KEEPALIVE double daphnia_time_frame_updates(int count, double seconds) {
    if (game == nullptr || count <= 0 || !(seconds > 0.0) || seconds > 0.25) return 0.0;
    engine::Stage& stage = game->engine().stage();
    const double start = emscripten_get_now();
    for (int update = 0; update < count; ++update) stage.tick(static_cast<float>(seconds));
    return emscripten_get_now() - start;
}

// The page's speaker button: 1 while the game's sound is off.
EMSCRIPTEN_KEEPALIVE int daphnia_sound_is_muted() { return game != nullptr && game->app().soundMuted() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void daphnia_set_sound_muted(int muted) {
    if (game != nullptr) game->app().setSoundMuted(muted != 0);
}

// The page's menu carries the tank to and from a file. Before the page reads a picked file it
// asks whether the file's size alone refuses it: answers "" or why.
EMSCRIPTEN_KEEPALIVE const char* daphnia_store_file_size_refusal(const char* name, double bytes) {
    static std::string reason;
    reason = sqlite::storeFileSizeRefusal(name, static_cast<std::uintmax_t>(bytes));
    return reason.c_str();
}

// Writes a copy of the saved tank to `destination` through the game's own connection, the only
// one the browser's exclusive lock admits, and checks the copy as an import would; answers "" or
// why there is no copy.
EMSCRIPTEN_KEEPALIVE const char* daphnia_export_store(const char* destination) {
    static std::string failure;
    failure.clear();
    if (game == nullptr) return "The game is not running, so nothing was saved to a file.";
    const sqlite::StoreExport exported = sqlite::exportStoreFile(*game->sqlite, destination, true);
    if (!exported.done) failure = exported.message;
    engine::Log::writef("store: %s", exported.message.c_str());
    return failure.c_str();
}

// Answers "" when the file could replace the saved tank, or why it cannot.
EMSCRIPTEN_KEEPALIVE const char* daphnia_check_store_file(const char* file) {
    static std::string reason;
    reason = sqlite::checkStoreFile(file, SaveKeyTable::typesReadOf, false).reason;
    return reason.c_str();
}

// Replaces the saved tank with the file's, keeping the old one beside it in the data folder.
// The game saves as if the page were closed and stops for good, so nothing of the old tank is
// written after the switch; the page then starts again on the new store. Answers "" or why the
// tank could not be replaced (the saved tank is then as it was).
EMSCRIPTEN_KEEPALIVE const char* daphnia_import_store(const char* file) {
    static std::string failure;
    failure.clear();
    if (game != nullptr) {
        game->input->enterBackground();
        game->engine().store().flush();
        emscripten_cancel_main_loop();
        game.reset();
    }
    const sqlite::StoreImport imported =
        sqlite::importStoreFile(kDataDirectory, file, SaveKeyTable::typesReadOf, false, engine::SystemClock().now());
    engine::Log::writef("store: %s", imported.message.c_str());
    if (!imported.done) failure = imported.message;
    return failure.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    start(argc, argv);
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
