/*
 * Builds an engine on headless, recording and settable services with a real SQLite store in a
 * directory of its own, and drives it by touches and frames. The engine owns the services; the
 * stage keeps plain pointers to those a test inspects, valid only while the engine lives. Time
 * passes only through the frames run or a direct advance of the clock. Log capture spans the
 * engine's whole life, and the directory is deleted last.
 */
#include "support/headless_stage.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/screen_list.h"
#include "engine/log.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/test_text_metrics.h"

namespace testing_support {
namespace {

// The process id separates test programs running at once, and the counter separates stages within
// one. A directory left by an earlier process with the same id is emptied first, so a test never
// starts on old data.
std::filesystem::path makeTemporaryDirectory() {
    static std::atomic<int> counter{0};
    const std::string unique = "daphnia-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / unique;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

HeadlessStage::HeadlessStage(std::uint32_t seed, const std::filesystem::path& assets)
    : dataDirectory_(makeTemporaryDirectory()) {
    engine::Log::setEcho(std::getenv("DAPHNIA_TEST_LOG") != nullptr);
    engine::Log::beginCapture();

    auto platform = std::make_unique<engine::HeadlessPlatform>(engine::AssetLibrary(assets),
                                                                   textMetricsForTests());
    auto clock = std::make_unique<engine::SettableClock>(kStartTime);
    auto audio = std::make_unique<engine::RecordingAudio>();
    auto ads = std::make_unique<engine::RecordingAds>();
    // The pointers must be taken before the services are moved into the engine below.
    platform_ = platform.get();
    clock_ = clock.get();
    audio_ = audio.get();
    ads_ = ads.get();

    engine::EngineServices services;
    services.platform = std::move(platform);
    services.store = std::make_unique<sqlite::SqliteStore>(dataDirectory_);
    services.audio = std::move(audio);
    services.ads = std::move(ads);
    services.clock = std::move(clock);
    services.random = std::make_unique<engine::SeededRandomSource>(seed);
    engine_ = std::make_unique<engine::Engine>(std::move(services));
    ScreenList::install();
}

HeadlessStage::~HeadlessStage() {
    // The engine goes first, as its store works in the directory removed below.
    engine_.reset();
    engine::Log::endCapture();
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dataDirectory_, ignored);
}

const std::vector<std::string>& HeadlessStage::logLines() const { return engine::Log::captured(); }

bool HeadlessStage::logged(const std::string& line) const { return countLogged(line) > 0; }

int HeadlessStage::countLogged(const std::string& line) const {
    const auto& lines = logLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void HeadlessStage::clearLog() { engine::Log::clearCaptured(); }

engine::Layer* HeadlessStage::runPlainLayer() {
    std::unique_ptr<engine::Scene> scene = engine::Scene::create();
    // The scene owns the layer, so the pointer is good only as long as the scene is.
    engine::Layer* layer = scene->addChild(engine::Layer::create());
    stage().runWithScene(std::move(scene));
    return layer;
}

void HeadlessStage::tap(engine::Vec2 point) {
    stage().touchBegan(point);
    stage().touchEnded(point);
}

void HeadlessStage::press(engine::Vec2 point) { stage().touchBegan(point); }
void HeadlessStage::move(engine::Vec2 point) { stage().touchMoved(point); }
void HeadlessStage::release(engine::Vec2 point) { stage().touchEnded(point); }

// A frame runs before each move. With 4 steps the moves land at 1/4, 1/2, 3/4 and the end point;
// with 0 steps there is only the press and the release.
void HeadlessStage::drag(engine::Vec2 from, engine::Vec2 to, int steps) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(std::max(steps, 1));
        runFrames(1);
        move(from + (to - from) * t);
    }
    release(to);
}

void HeadlessStage::runFrames(int frames) {
    // The clock moves with the frames, in whole seconds, as it does in a scripted run.
    for (int i = 0; i < frames; ++i) {
        stage().tick(kFrame);
        frameTime_ += kFrame;
        // The tolerance lets a sum just under one second count as full, and the remainder carries
        // over to later calls. The clock advances after the tick, so the 60th frame still sees the
        // old second.
        while (frameTime_ >= 1.0 - 1e-9) {
            clock_->advance(1);
            frameTime_ -= 1.0;
        }
    }
}

void HeadlessStage::runFor(double seconds) {
    // Rounds to the nearest frame: 0.51 seconds is 30.6 frames and runs 31.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    runFrames(frames);
}

void HeadlessStage::reopenStore() {
    // The old store is let go before a second one opens the same directory, so the new one reads
    // only what was saved there.
    engine_->replaceStore(nullptr);
    engine_->replaceStore(std::make_unique<sqlite::SqliteStore>(dataDirectory_));
}

}  // namespace testing_support
