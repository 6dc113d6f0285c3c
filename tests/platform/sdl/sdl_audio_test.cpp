#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/peak_limiter.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/test_assets.h"
#include "support/emulation.h"

namespace {

// A tenth of a second of silence as 16-bit mono WAV.
std::string silentWav() {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate / 10;
    const std::uint32_t dataBytes = samples * 2;
    std::string wav;
    auto word = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    wav += "RIFF";
    word(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(rate, 4);
    word(rate * 2, 4);
    word(2, 2);
    word(16, 2);
    wav += "data";
    word(dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

// Runs with SDL's audio driver chosen through the environment, as a user could.
class SdlAudioTest : public ::testing::Test {
protected:
    void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
    // SDL's disk driver, writing the device's samples as fast as it can into a file of the
    // test's folder.
    std::filesystem::path useDiskDriver(const char* file) {
        const std::filesystem::path output = assets_.root() / file;
        useDriver("disk");
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        return output;
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }

    sdl_testing::TestAssets assets_;
};

TEST_F(SdlAudioTest, WithoutAnAudioDeviceEverythingIsSilentAfterOneLogLine) {
    useDriver("no-such-driver");
    engine::AssetLibrary library(assets_.root());
    engine::Log::beginCapture();
    {
        sdl::SdlAudio audio(library);
        EXPECT_FALSE(audio.available());
        audio.setBackgroundMusicVolume(0.5f);
        audio.playBackgroundMusic("Sounds/BGM/BGM_Main.mp3", true);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
        audio.preloadEffect("Sounds/SE/SE_Button.mp3");
        audio.playEffect("Sounds/SE/SE_Button.mp3", false, 1.0f, 0.0f, 1.0f);
    }
    const std::vector<std::string> lines = engine::Log::endCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("no audio device, the game plays silently", 0), 0u) << lines[0];
}

TEST_F(SdlAudioTest, EffectsAreDecodedOnceAndAMissingSoundIsReportedOnce) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;

    useDriver("dummy");
    assets_.addFile("Sounds/SE/SE_Tap.wav", silentWav());
    engine::AssetLibrary library(assets_.root());
    engine::Log::beginCapture();
    {
        sdl::SdlAudio audio(library);
        ASSERT_TRUE(audio.available());
        audio.preloadEffect("Sounds/SE/SE_Tap.wav");
        audio.playEffect("Sounds/SE/SE_Tap.wav", false, 1.0f, -1.0f, 0.5f);
        audio.playEffect("Sounds/SE/SE_Tap.wav", false, 1.0f, 1.0f, 1.0f);
        audio.playEffect("Sounds/SE/SE_None.wav", false, 1.0f, 0.0f, 1.0f);
        audio.playEffect("Sounds/SE/SE_None.wav", false, 1.0f, 0.0f, 1.0f);
        audio.playBackgroundMusic("Sounds/BGM/None.mp3", true);
        audio.pauseBackgroundMusic();
        audio.resumeBackgroundMusic();
    }
    const std::vector<std::string> lines = engine::Log::endCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("sound missing: Sounds/SE/SE_None.wav", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("music missing: Sounds/BGM/None.mp3", 0), 0u) << lines[1];
}

// Waits (up to 20 s) until the disk driver has written that many bytes; answers how many it has.
std::uintmax_t writtenAtLeast(const std::filesystem::path& output, std::uintmax_t bytes) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::error_code error;
    const auto written = [&] { return std::filesystem::exists(output) ? std::filesystem::file_size(output, error) : 0; };
    while (std::chrono::steady_clock::now() < giveUp && written() < bytes) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return written();
}

// What SDL's disk driver wrote: the float samples the device was given.
std::vector<float> samplesWritten(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0f;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

// A catch drag over a full tank: thirty capture sounds started in one frame over the music,
// through the real mixer into SDL's disk driver. The mix stays loud but never reaches full scale.
TEST_F(SdlAudioTest, ThirtyCatchesAtOnceOverTheMusicNeverClip) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;

    const std::filesystem::path output = useDiskDriver("mix.raw");
    engine::AssetLibrary library(DAPHNIA_TEST_RESOURCES);
    constexpr std::uintmax_t kTwoSecondsOfStereo = 44100 * 2 * 2 * sizeof(float);
    {
        sdl::SdlAudio audio(library);
        ASSERT_TRUE(audio.available());
        audio.setBackgroundMusicVolume(0.5f);
        audio.playBackgroundMusic("Sounds/BGM/BGM_Main.mp3", true);
        audio.preloadEffect("Sounds/SE/SE_WF_Capture.mp3");
        for (int i = 0; i < 30; ++i) audio.playEffect("Sounds/SE/SE_WF_Capture.mp3", false, 1.0f, 0.0f, 1.0f);
        writtenAtLeast(output, kTwoSecondsOfStereo);
    }
    const std::vector<float> samples = samplesWritten(output);
    ASSERT_GE(samples.size() * sizeof(float), kTwoSecondsOfStereo);
    int clipped = 0;
    float loudest = 0.0f;
    for (const float sample : samples) {
        if (std::fabs(sample) >= 32767.0f / 32768.0f) ++clipped;
        loudest = std::max(loudest, std::fabs(sample));
    }
    EXPECT_EQ(clipped, 0);
    EXPECT_GT(loudest, 0.5f) << "the catches are heard";
}

// Muted, nothing reaches the device: not the music already playing, not an effect asked for,
// not music started meanwhile; unmuted, the music goes on.
TEST_F(SdlAudioTest, MutedNothingReachesTheDevice) {
    if (testing_support::kUnderEmulator) GTEST_SKIP() << testing_support::kThreadsHang;
    const std::filesystem::path output = useDiskDriver("muted.raw");
    engine::AssetLibrary library(DAPHNIA_TEST_RESOURCES);
    constexpr std::uintmax_t kHalfASecondOfStereo = 44100 * 2 * sizeof(float) / 2;
    std::uintmax_t mutedFrom = 0;
    std::uintmax_t mutedUntil = 0;
    {
        sdl::SdlAudio audio(library);
        ASSERT_TRUE(audio.available());
        audio.setBackgroundMusicVolume(0.5f);
        audio.playBackgroundMusic("Sounds/BGM/BGM_Main.mp3", true);
        writtenAtLeast(output, kHalfASecondOfStereo);
        audio.setMuted(true);
        // What the mixer had already handed to the device before the switch is let through.
        mutedFrom = writtenAtLeast(output, std::filesystem::file_size(output) + 8 * 8192);
        audio.playEffect("Sounds/SE/SE_WF_Capture.mp3", false, 1.0f, 0.0f, 1.0f);
        audio.resumeBackgroundMusic();
        audio.playBackgroundMusic("Sounds/BGM/BGM_Main.mp3", true);
        mutedUntil = writtenAtLeast(output, mutedFrom + kHalfASecondOfStereo);
        audio.setMuted(false);
        writtenAtLeast(output, mutedUntil + 2 * kHalfASecondOfStereo);
    }
    const std::vector<float> samples = samplesWritten(output);
    const auto loudestBetween = [&samples](std::uintmax_t from, std::uintmax_t to) {
        float loudest = 0.0f;
        for (std::uintmax_t i = from / sizeof(float); i < to / sizeof(float) && i < samples.size(); ++i) {
            loudest = std::max(loudest, std::fabs(samples[i]));
        }
        return loudest;
    };
    EXPECT_GT(loudestBetween(0, mutedFrom / 2), 0.01f) << "the music played before";
    EXPECT_EQ(loudestBetween(mutedFrom, mutedUntil), 0.0f) << "silence while muted";
    EXPECT_GT(loudestBetween(mutedUntil + kHalfASecondOfStereo / 2, samples.size() * sizeof(float)), 0.01f)
        << "the music again after";
}

TEST(PeakLimiterTest, KeepsEveryFrameUnderTheCeilingAndLetsQuietSoundsThrough) {
    sdl::PeakLimiter limiter(44100, 0.9f, 0.1f);
    // Quiet frames pass untouched; a loud burst is held under the ceiling with both channels
    // turned down together, so the stereo picture stays.
    std::vector<float> quiet{0.2f, -0.3f, 0.5f, -0.5f};
    limiter.process(quiet.data(), 2, 2);
    EXPECT_EQ(quiet, (std::vector<float>{0.2f, -0.3f, 0.5f, -0.5f}));

    std::vector<float> loud{3.0f, -1.5f, -2.0f, 1.0f, 0.95f, 0.0f};
    limiter.process(loud.data(), 3, 2);
    for (const float sample : loud) EXPECT_LE(std::fabs(sample), 0.9f + 1e-6f);
    EXPECT_FLOAT_EQ(loud[0], 0.9f);
    EXPECT_FLOAT_EQ(loud[1], -0.45f);

    // After the burst the gain comes back over the release time, not at once.
    std::vector<float> after(2 * 44100, 0.5f);
    limiter.process(after.data(), 44100, 2);
    EXPECT_LT(after[0], 0.5f);
    EXPECT_FLOAT_EQ(after.back(), 0.5f);
}

}  // namespace
