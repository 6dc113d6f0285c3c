#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless_platform.h"
#include "engine/recording_ads.h"
#include "engine/recording_audio.h"

namespace testing_support {

// 2026-03-10 12:00:00 UTC: a Tuesday in March, so month-dependent rules have something to say.
inline constexpr std::int64_t kStartTime = 1773144000;

// A headless engine for one test: generated assets, a temporary data directory with the real
// store in it, a settable clock, a seeded random source, recorded audio and ads, captured log.
class HeadlessStage {
public:
    // `assets` is the root the pictures are looked up under: the build's Resources, or a
    // folder that holds only what a test wants shown.
    explicit HeadlessStage(std::uint32_t seed = 1, const std::filesystem::path& assets = DAPHNIA_TEST_RESOURCES);
    ~HeadlessStage();

    engine::Engine& engine() { return *engine_; }
    engine::Stage& stage() { return engine_->stage(); }
    engine::Store& store() { return engine_->store(); }
    engine::SettableClock& clock() { return *clock_; }
    engine::RecordingAudio& audio() { return *audio_; }
    engine::RecordingAds& ads() { return *ads_; }
    engine::HeadlessPlatform& platform() { return *platform_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    // Log lines written since the start of the test (or the last clearLog).
    const std::vector<std::string>& logLines() const;
    bool logged(const std::string& line) const;
    int countLogged(const std::string& line) const;
    void clearLog();

    // Runs a new scene holding one plain layer, a stand-in for a screen, and answers the layer.
    engine::Layer* runPlainLayer();

    // Input at design points.
    void tap(engine::Vec2 point);
    void press(engine::Vec2 point);
    void move(engine::Vec2 point);
    void release(engine::Vec2 point);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps);

    // Frames of 1/60 s; the clock follows them in whole seconds.
    void runFrames(int frames);
    void runFor(double seconds);
    // The clock jumps ahead with no frames: the app was closed or in the background.
    void awayFor(std::int64_t seconds) { clock_->advance(seconds); }

    // Closes the store and opens it again from the data directory, as a restart would.
    void reopenStore();

private:
    std::filesystem::path dataDirectory_;
    double frameTime_ = 0.0;
    engine::SettableClock* clock_ = nullptr;
    engine::RecordingAudio* audio_ = nullptr;
    engine::RecordingAds* ads_ = nullptr;
    engine::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

// A gtest fixture holding a HeadlessStage.
class HeadlessTest : public ::testing::Test {
protected:
    testing_support::HeadlessStage& world() { return *world_; }
    void SetUp() override { world_ = std::make_unique<HeadlessStage>(); }
    void TearDown() override { world_.reset(); }

private:
    std::unique_ptr<HeadlessStage> world_;
};

}  // namespace testing_support
