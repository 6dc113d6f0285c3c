/*
 * Turns the command line into one run of the game and its exit status. runDaphnia answers help,
 * version and subcommands itself and hands the rest to play, which reads the script if one is
 * given, checks the assets, locks and opens the store, and has desktopServices build the services.
 * StartedGame then takes those services over, while Session's raw pointers still reach into them.
 * A scripted run goes through a ScriptRunner and a ScriptHost, headless or windowed; otherwise
 * WindowLoop runs until the player quits. These runs end in finishSaving, which needs the game,
 * and so the store, still alive.
 */
#include "desktop/player.h"

#include <chrono>
#include <optional>
#include <memory>
#include <ostream>

#include <SDL.h>

#include "app/app_delegate.h"
#include "app/started_game.h"
#include "desktop/command_line.h"
#include "desktop/game_storage.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "desktop/signal_watch.h"
#include "desktop/subcommands.h"
#include "desktop/window_loop.h"
#include "engine/engine.h"
#include "engine/headless_platform.h"
#include "engine/house_banner.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"
#include "platform/posix/data_directory.h"
#include "platform/posix/urandom_source.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_platform.h"
#include "save/save_data.h"
#include "texts/language.h"

namespace desktop {

namespace {

// The services one run of the game is started on, with the parts the player keeps talking to.
struct Session {
    // Owns what the pointers below refer to. They stay good when the services are moved on, since
    // moving a unique_ptr leaves its object in place, but not past the end of the game that takes
    // them.
    engine::EngineServices services;
    // Exactly one of sdl and headless is set; banner goes with sdl, and scriptClock is set only
    // for a scripted run.
    sdl::SdlPlatform* sdl = nullptr;
    engine::HeadlessPlatform* headless = nullptr;
    engine::HouseBannerAds* banner = nullptr;
    engine::SettableClock* scriptClock = nullptr;
};

// The optional is tested, not its number, so a seed of 0 counts as given.
std::unique_ptr<engine::RandomSource> randomSource(const Options& options) {
    if (options.seed) return std::make_unique<engine::SeededRandomSource>(*options.seed);
    return std::make_unique<posix::UrandomSource>();
}

Session desktopServices(const Options& options, std::unique_ptr<engine::Store> store, bool headless) {
    Session session;
    engine::EngineServices& services = session.services;
    engine::AssetLibrary assets(options.assets);
    if (headless) {
        auto platform = std::make_unique<engine::HeadlessPlatform>(std::move(assets), sdl::FontLibrary::metricsFactory());
        session.headless = platform.get();
        services.platform = std::move(platform);
        services.audio = std::make_unique<engine::RecordingAudio>();
        auto ads = std::make_unique<engine::RecordingAds>();
        ads->accountSettings = options.adAccount;
        services.ads = std::move(ads);
    } else {
        auto platform = std::make_unique<sdl::SdlPlatform>(std::move(assets), options.renderer);
        session.sdl = platform.get();
        // The audio takes the platform's assets, so it is made before the platform is moved into
        // the services; after that move the local pointer is null.
        services.audio = std::make_unique<sdl::SdlAudio>(platform->assets());
        services.platform = std::move(platform);
        auto ads = std::make_unique<engine::HouseBannerAds>(options.adAccount);
        session.banner = ads.get();
        services.ads = std::move(ads);
    }
    if (options.script) {
        // A given start of 0 is used as it is; only a missing one falls back to the current time.
        // Without a script, clockStart is not read.
        const std::int64_t start = options.clockStart ? *options.clockStart : engine::SystemClock().now();
        auto clock = std::make_unique<engine::SettableClock>(start);
        session.scriptClock = clock.get();
        services.clock = std::move(clock);
    } else {
        services.clock = std::make_unique<engine::SystemClock>();
    }
    services.store = std::move(store);
    services.random = randomSource(options);
    return session;
}

// A scripted run without a window: screenshots are drawn off screen.
class HeadlessHost final : public ScriptHost {
public:
    HeadlessHost(AppDelegate& app, const engine::Stage& stage, const engine::AssetLibrary& assets)
        : app_(app), stage_(stage), assets_(assets) {}

    void enterBackground() override {
        // The flag makes the two calls alternate: asking for the same state twice reaches the app
        // delegate once, whether the script or a stop signal asks.
        if (background_) return;
        background_ = true;
        app_.applicationDidEnterBackground();
    }
    void enterForeground() override {
        if (!background_) return;
        background_ = false;
        app_.applicationWillEnterForeground();
    }
    bool frameDone() override {
        // A stop signal puts the app in the background before the answer is false; if the script
        // has already put it there, the app is not told twice.
        if (!stopSignalReceived()) return true;
        enterBackground();
        return false;
    }
    bool saveScreenshot(const std::filesystem::path& file) override {
        // Made at the first screenshot and kept for later ones, so a run without screenshots never
        // builds a renderer.
        if (!renderer_) {
            renderer_ = std::make_unique<sdl::OffscreenRenderer>(assets_, stage_.designResolution());
        }
        return renderer_->saveScreenshot(stage_, file);
    }

private:
    AppDelegate& app_;
    const engine::Stage& stage_;
    const engine::AssetLibrary& assets_;
    std::unique_ptr<sdl::OffscreenRenderer> renderer_;
    bool background_ = false;
};

// A scripted run in a real window: every frame is presented, and the window's own events
// (closing it, minimizing it) still count.
class WindowHost final : public ScriptHost {
public:
    WindowHost(WindowLoop& loop, const engine::Stage& stage, const engine::HouseBannerAds* banner)
        : loop_(loop), stage_(stage), banner_(banner) {}

    void enterBackground() override { loop_.input().enterBackground(); }
    void enterForeground() override { loop_.input().enterForeground(); }
    bool frameDone() override {
        // When the window's events answer false, the frame ends without being presented.
        if (!loop_.handleEvents()) return false;
        loop_.present();
        return true;
    }
    bool saveScreenshot(const std::filesystem::path& file) override {
        return loop_.window().saveScreenshot(stage_, banner_, file);
    }

private:
    WindowLoop& loop_;
    const engine::Stage& stage_;
    const engine::HouseBannerAds* banner_;
};

// Tries once more to write what the store could not save. When that fails too, the run says
// what was lost and answers 1 (or the failure status it already had).
int finishSaving(sqlite::SqliteStore& store, int status, std::ostream& err) {
    if (store.flush()) return status;
    const std::vector<std::string> keys = store.unsavedKeys();
    err << "daphnia: " << keys.size() << (keys.size() == 1 ? " change was" : " changes were")
        << " not saved to " << store.filePath().string() << " (" << store.problem() << "):";
    for (std::size_t i = 0; i < keys.size(); ++i) err << (i == 0 ? " " : ", ") << keys[i];
    err << "\n";
    // A failure status from the run wins over the failed save: 0 becomes 1, while 2 stays 2.
    return status == 0 ? 1 : status;
}

// Answers 2 for a script that cannot be read or parsed, and 1 for missing assets, a data directory
// already in use or no window. The script is checked first, so a bad one stops the run before the
// data directory is opened.
int play(const Options& options, std::ostream& out, std::ostream& err) {
    std::vector<ScriptCommand> commands;
    if (options.script) {
        std::string problem;
        const std::optional<std::string> text = readScriptFile(*options.script, problem);
        if (!text) {
            err << "daphnia: cannot read the script " << options.script->string() << ": " << problem << "\n";
            return 2;
        }
        ParsedScript parsed = parseScript(*text);
        if (parsed.error) {
            err << "daphnia: " << options.script->string() << ":" << parsed.error->line << ": "
                << parsed.error->message << "\n";
            return 2;
        }
        commands = std::move(parsed.commands);
    }

    std::error_code error;
    // The error_code form answers false instead of throwing, so a path that cannot be examined is
    // reported like a missing folder.
    if (!std::filesystem::is_directory(options.assets, error)) {
        err << "daphnia: no assets folder at " << options.assets.string()
            << " (build the game's assets, or give --resources DIR)\n";
        return 1;
    }

    // Declared before game and kept until play returns, so the lock is let go only after the game
    // and the store it took over are destroyed.
    GameStorage storage = openGameStorage(posix::resolveDataDirectory(options.dataDirectory));
    if (storage.status == GameStorage::Status::AlreadyRunning) {
        err << "daphnia: the game is already running with the data directory " << storage.directory.string()
            << "\n";
        return 1;
    }

    // The player watches SIGINT and SIGTERM itself, so the game saves before it quits; touch
    // screens are read as fingers, not as the mouse copies SDL would make of them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    watchStopSignals();

    // Bound before the unique_ptr is moved into the services below; the object itself stays put,
    // so finishSaving can use this reference while game lives. Past the AlreadyRunning check the
    // store is set.
    sqlite::SqliteStore& store = *storage.store;
    // The system's language unless the store keeps the player's choice; --language is such a
    // choice, kept for the next start too.
    Languages::choose(options.language);
    // Written before StartedGame is built, so the store already holds the choice when the game
    // starts.
    if (options.languageChoice) store.setText(SaveKey::kLanguage, Languages::code(*options.languageChoice));
    Session session = desktopServices(options, std::move(storage.store), options.headless);
    StartedGame game(std::move(session.services));
    engine::Engine& engine = game.engine();
    AppDelegate& app = game.app();
    if (options.mute) app.setSoundMuted(true);

    if (session.headless != nullptr) {
        HeadlessHost host(app, engine.stage(), session.headless->assets());
        ScriptRunner runner(engine, *session.scriptClock, host, out, err);
        // The script has run to its end before finishSaving is entered, so the flush takes in what
        // the script changed.
        return finishSaving(store, runner.run(commands).status, err);
    }

    sdl::SdlWindow* window = session.sdl->window();
    if (window == nullptr) {
        err << "daphnia: cannot open a window (a script can run with --headless)\n";
        return 1;
    }
    WindowLoop loop(engine.stage(), *window, session.banner, app);
    if (!options.script) {
        loop.runUntilQuit();
        return finishSaving(store, 0, err);
    }
    WindowHost host(loop, engine.stage(), session.banner);
    ScriptRunner runner(engine, *session.scriptClock, host, out, err);
    return finishSaving(store, runner.run(commands).status, err);
}

}  // namespace

int runDaphnia(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    const ParsedCommandLine parsed = parseCommandLine(words, processEnvironment(), defaultAssetsDirectory());
    if (!parsed.commandLine) {
        err << "daphnia: " << parsed.error << "\n\n" << usageText();
        return 2;
    }
    const CommandLine& line = *parsed.commandLine;
    switch (line.mode) {
    case CommandLine::Mode::Help: out << usageText(); return 0;
    case CommandLine::Mode::Version: out << versionText(); return 0;
    case CommandLine::Mode::Subcommand:
        // The subcommand gets its own words along with the global options read before it, and its
        // status becomes the program's.
        return findSubcommand(line.subcommand)->run(line.arguments, line.options, out, err);
    case CommandLine::Mode::Play: break;
    }
    return play(line.options, out, err);
}

}  // namespace desktop
