#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/test_assets.h"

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
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    sdl_testing::TestAssets assets_;
};

TEST_F(SdlAudioTest, WithoutAnAudioDeviceEverythingIsSilentAfterOneLogLine) {
    useDriver("no-such-driver");
    engine::AssetLibrary library(assets_.root());
    engine::Log::beginCapture();
    {
        engine::SdlAudio audio(library);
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
    useDriver("dummy");
    assets_.addFile("Sounds/SE/SE_Tap.wav", silentWav());
    engine::AssetLibrary library(assets_.root());
    engine::Log::beginCapture();
    {
        engine::SdlAudio audio(library);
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

}  // namespace
