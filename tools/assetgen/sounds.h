#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The music and the sound effects, synthesized as PCM and encoded to MP3 with Debian's lame.
namespace assetgen {

inline constexpr int kSampleRate = 44100;

struct SoundRecipe {
    std::string path;
    int bitrate = 96;                                // kbit/s of the MP3
    std::function<std::vector<float>()> synthesize;  // mono samples in -1..1 at kSampleRate
};

std::vector<SoundRecipe> allSoundRecipes();

// Mono 16-bit PCM; throws on failure.
void writeWav(const std::filesystem::path& file, const std::vector<float>& samples);

// Runs lame as a child process (no shell); throws with a clear message when it is missing or
// fails.
void encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int bitrate);

}  // namespace assetgen
