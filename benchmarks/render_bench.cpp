#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_delegate.h"
#include "engine/engine.h"
#include "engine/memory_store.h"
#include "engine/node.h"
#include "platform/sdl/offscreen_renderer.h"
#include "support/headless_stage.h"

extern char** environ;

namespace {

// A folder of pictures for the benchmarks that need no generated assets: a full-screen
// background with a gentle gradient, the tank's glass rim (see-through inside) and a round flea
// on a see-through square.
class BenchAssets {
public:
    BenchAssets() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("daphnia-render-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        writeBackground("LaunchImages/750_1334.png");
        writeBackground("Image/Scenes/Title/Top.png");
        writeFlea("Image/WF/WF_0.png");
        writeRim("Image/Game/Tank_Front.png");
        std::filesystem::create_directories(root_ / "fonts");
        std::error_code ignored;
        std::filesystem::copy_file("/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf",
                                   root_ / "fonts/rounded-x-mplus-1m-bold.ttf", ignored);
    }
    ~BenchAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    const std::filesystem::path& root() const { return root_; }

private:
    void save(SDL_Surface* picture, const std::string& path) {
        std::filesystem::create_directories((root_ / path).parent_path());
        IMG_SavePNG(picture, (root_ / path).c_str());
        SDL_FreeSurface(picture);
    }
    void writeBackground(const std::string& path) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < 1334; ++y) {
            for (int x = 0; x < 750; ++x) {
                pixels[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, 60, static_cast<Uint8>(120 + y / 20), 220, 255);
            }
        }
        save(picture, path);
    }
    void writeRim(const std::string& path) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 700, 820, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < 820; ++y) {
            for (int x = 0; x < 700; ++x) {
                const bool rim = x < 30 || x >= 670 || y < 30 || y >= 790;
                pixels[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, 220, 240, 255, rim ? 230 : 0);
            }
        }
        save(picture, path);
    }
    void writeFlea(const std::string& path) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(picture->pixels);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 120; ++x) {
                const int dx = x - 60;
                const int dy = y - 60;
                const bool inside = dx * dx + dy * dy < 55 * 55;
                pixels[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, 200, 90, 60, inside ? 255 : 0);
            }
        }
        save(picture, path);
    }

    std::filesystem::path root_;
};

// A frame of a full-screen scene: the background, ten fleas (some turned and scaled, one
// fading) that move a step every frame, the glass rim over them, a coin count and a two-line
// label, drawn off screen. The argument is the
// picture's height: 1334 is the design resolution (screenshots); the others stand for windows smaller and
// larger than it, where every picture is scaled.
void BM_DrawFullScreenFrame(benchmark::State& state) {
    BenchAssets assets;
    engine::EngineServices services;
    services.platform = std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(assets.root()));
    services.store = std::make_unique<engine::MemoryStore>();
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.ads = std::make_unique<engine::RecordingAds>();
    services.clock = std::make_unique<engine::SettableClock>(testing_support::kStartTime);
    services.random = std::make_unique<engine::SeededRandomSource>(1);
    engine::Engine engine(std::move(services));

    auto scene = engine::Scene::create();
    engine::Layer* layer = scene->addChild(engine::Layer::create(), 10);
    auto background = engine::Sprite::create("LaunchImages/750_1334.png");
    background->setPosition(375, 667);
    layer->addChild(std::move(background));
    std::vector<engine::Sprite*> fleas;
    for (int i = 0; i < 10; ++i) {
        auto flea = engine::Sprite::create("Image/WF/WF_0.png");
        flea->setPosition(100.0f + float(i % 5) * 130.0f, 400.0f + float(i / 5) * 300.0f);
        if (i % 3 == 0) flea->setRotation(float(i) * 17.0f);
        if (i % 2 == 0) flea->setScale(0.7f);
        if (i == 9) flea->setOpacity(128);
        fleas.push_back(layer->addChild(std::move(flea)));
    }
    auto rim = engine::Sprite::create("Image/Game/Tank_Front.png");
    rim->setPosition(375, 600);
    layer->addChild(std::move(rim));
    auto coins = engine::Label::create("123456", "fonts/rounded-x-mplus-1m-bold.ttf", 40);
    coins->setPosition(600, 1250);
    layer->addChild(std::move(coins));
    auto bait = engine::Label::create("あと\n60分", "fonts/rounded-x-mplus-1m-bold.ttf", 30,
                                      engine::TextAlignment::Center);
    bait->setPosition(100, 1200);
    layer->addChild(std::move(bait));
    engine.stage().runWithScene(std::move(scene));

    const auto& platform = static_cast<const engine::HeadlessPlatform&>(engine.platform());
    const float height = static_cast<float>(state.range(0));
    sdl::OffscreenRenderer renderer(platform.assets(), {height * 750.0f / 1334.0f, height});
    renderer.render(engine.stage());  // the first frame decodes the pictures
    float step = 1.0f;
    for (auto _ : state) {
        for (engine::Sprite* flea : fleas) flea->setPosition(flea->position().x + step, flea->position().y);
        step = -step;
        renderer.render(engine.stage());
        benchmark::DoNotOptimize(renderer.picture()->pixels);
    }
}
BENCHMARK(BM_DrawFullScreenFrame)->Arg(1334)->Arg(667)->Arg(1920)->Unit(benchmark::kMillisecond);

// The title screen from the generated assets, reached through the real start-up and splash.
void BM_DrawTitleScreen(benchmark::State& state) {
    if (!std::filesystem::exists(std::filesystem::path(DAPHNIA_TEST_RESOURCES) /
                                 "Image/Scenes/Title/Top.png")) {
        state.SkipWithError("the generated assets are not built");
        return;
    }
    testing_support::HeadlessStage world;
    AppDelegate app;
    app.launch();
    world.runFor(2.5);
    sdl::OffscreenRenderer renderer(world.platform().assets());
    renderer.render(world.stage());
    for (auto _ : state) {
        renderer.render(world.stage());
        benchmark::DoNotOptimize(renderer.picture()->pixels);
    }
}
BENCHMARK(BM_DrawTitleScreen)->Unit(benchmark::kMillisecond);

std::filesystem::path playerPath() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "daphnia";
}

// Starts a program with its output thrown away, in the given environment; its process id, or
// nothing when it could not start.
std::optional<pid_t> spawnQuietly(const std::vector<std::string>& command, char* const* environment) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    return child;
}

// Runs a program with its output thrown away and waits for it; false when it failed.
bool spawnAndWait(const std::vector<std::string>& command) {
    const std::optional<pid_t> child = spawnQuietly(command, environ);
    if (!child) return false;
    int status = 0;
    return waitpid(*child, &status, 0) == *child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> playerCommand(const std::vector<std::string>& words) {
    std::vector<std::string> command{playerPath().string()};
    command.insert(command.end(), words.begin(), words.end());
    return command;
}

// Start-up of the player to its first frame of the splash, and out again: `frames 1`, `quit`.
void BM_PlayerStartToFirstSplashFrame(benchmark::State& state) {
    BenchAssets fallback;
    const std::filesystem::path generated(DAPHNIA_TEST_RESOURCES);
    const std::filesystem::path assets =
        std::filesystem::exists(generated / "LaunchImages/750_1334.png") ? generated : fallback.root();
    const std::filesystem::path script = fallback.root() / "first-frame.txt";
    std::ofstream(script) << "frames 1\nquit\n";
    const std::vector<std::string> command =
        playerCommand({"--headless", "--script", script.string(), "--assets", assets.string(), "--data-dir",
                       (fallback.root() / "data").string(), "--seed", "1"});
    for (auto _ : state) {
        if (!spawnAndWait(command)) {
            state.SkipWithError("the player failed");
            return;
        }
    }
}
BENCHMARK(BM_PlayerStartToFirstSplashFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peak resident memory of the player showing the title (headless, with a screenshot), as
// /usr/bin/time reports it: a child's own count would start from this benchmark's size.
void BM_PlayerShowingTheTitle(benchmark::State& state) {
    if (!std::filesystem::exists("/usr/bin/time")) {
        state.SkipWithError("/usr/bin/time (Debian's time) is not installed");
        return;
    }
    BenchAssets fallback;
    const std::filesystem::path generated(DAPHNIA_TEST_RESOURCES);
    const std::filesystem::path assets =
        std::filesystem::exists(generated / "Image/Scenes/Title/Top.png") ? generated : fallback.root();
    const std::filesystem::path script = fallback.root() / "title.txt";
    const std::filesystem::path report = fallback.root() / "rss.txt";
    std::ofstream(script) << "wait 2.5\nexpect-scene title\nscreenshot "
                          << (fallback.root() / "title.png").string() << "\nquit\n";
    std::vector<std::string> command{"/usr/bin/time", "-f", "%M", "-o", report.string()};
    const std::vector<std::string> player =
        playerCommand({"--headless", "--script", script.string(), "--assets", assets.string(), "--data-dir",
                       (fallback.root() / "data").string(), "--seed", "1"});
    command.insert(command.end(), player.begin(), player.end());
    long kilobytes = 0;
    for (auto _ : state) {
        if (!spawnAndWait(command) || !(std::ifstream(report) >> kilobytes)) {
            state.SkipWithError("the player failed");
            return;
        }
    }
    state.counters["peak_rss_mb"] = double(kilobytes) / 1024.0;
}
BENCHMARK(BM_PlayerShowingTheTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A child process this benchmark started, stopped and waited for when it goes.
class Child {
public:
    Child() = default;
    explicit Child(pid_t pid) : pid_(pid) {}
    ~Child() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = 0;
};

// A virtual X display of its own (Xvfb picks a free number and tells it through a pipe); its
// name, empty when it did not start.
std::string startVirtualDisplay(std::unique_ptr<Child>& server) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The read end goes first: it may be the very number the write end is moved to.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 3);
    std::vector<std::string> words{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return {};
    }
    server = std::make_unique<Child>(pid);
    std::string number;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&waiting, 1, 10000) == 1 && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeEnds[0]);
    return number.empty() ? std::string() : ":" + number;
}

// User and system time of a process so far, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name, which ends with the last ')': state is field 3,
    // utime and stime are fields 14 and 15.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::stol(field);
        if (index == 15) stime = std::stol(field);
    }
    return utime + stime;
}

double residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

// The player's tank view left alone in a window on a virtual display, drawn by SDL's software
// renderer: the share of one core it takes over 20 s (after 8 s to get there and settle), and
// its resident memory. Returning players see the month's event, which the script closes.
void BM_IdleTankViewInAWindow(benchmark::State& state) {
    const std::filesystem::path generated(DAPHNIA_TEST_RESOURCES);
    if (!std::filesystem::exists("/usr/bin/Xvfb")) {
        state.SkipWithError("Xvfb (Debian's xvfb) is not installed");
        return;
    }
    if (!std::filesystem::exists(generated / "Image/Scenes/Game/BackGround.png")) {
        state.SkipWithError("the generated assets are not built");
        return;
    }
    BenchAssets scratch;
    const std::string data = (scratch.root() / "data").string();
    const std::filesystem::path script = scratch.root() / "idle.txt";
    std::ofstream(script) << "wait 2.5\ntap 375 300\nwait 2.5\ntap 375 667\nwait 60\nquit\n";
    if (!spawnAndWait(playerCommand({"store", "set", "FIRST_TIME", "int", "1", "--data-dir", data}))) {
        state.SkipWithError("the player failed");
        return;
    }
    std::unique_ptr<Child> server;
    const std::string display = startVirtualDisplay(server);
    if (display.empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
    environment.push_back("DISPLAY=" + display);
    environment.push_back("SDL_RENDER_DRIVER=software");
    environment.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    const std::optional<pid_t> started = spawnQuietly(
        playerCommand({"--renderer", "software", "--script", script.string(), "--assets", generated.string(),
                       "--data-dir", data, "--seed", "1"}),
        envp.data());
    if (!started) {
        state.SkipWithError("the player did not start");
        return;
    }
    const pid_t pid = *started;
    const Child player(pid);

    constexpr double kMeasuredSeconds = 20.0;
    double share = 0.0;
    double resident = 0.0;
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::seconds(8));
        const long before = cpuTicks(pid);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kMeasuredSeconds));
        const long after = cpuTicks(pid);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        share = 100.0 * static_cast<double>(after - before) / static_cast<double>(::sysconf(_SC_CLK_TCK)) / seconds;
        resident = residentMegabytes(pid);
    }
    if (resident == 0.0) {
        state.SkipWithError("the player stopped early");
        return;
    }
    state.counters["idle_cpu_pct"] = share;
    state.counters["rss_mb"] = resident;
}
BENCHMARK(BM_IdleTankViewInAWindow)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
