#pragma once

#include <string>

// The game's one music track and its effects.
namespace SoundPath {
inline constexpr const char* kMainMusic = "Sounds/BGM/BGM_Main.mp3";
inline constexpr const char* kWaterFleaTap = "Sounds/SE/SE_WF_Tap.mp3";
inline constexpr const char* kButton = "Sounds/SE/SE_Button.mp3";
inline constexpr const char* kWaterFleaCapture = "Sounds/SE/SE_WF_Capture.mp3";
inline constexpr const char* kWaterFleaDead = "Sounds/SE/SE_WF_Dead.mp3";
}  // namespace SoundPath

// Thin calls into the engine's audio player, so that every effect in the game is played the
// same way: once, no loop, pitch 1.0, pan 0.0, gain 1.0.
class Sound {
public:
    Sound() = delete;

    static constexpr float kMusicVolume = 0.5f;

    static void playEffectOnce(const std::string& path);
    static void preloadEffect(const std::string& path);

    // The music loops for the rest of the process once started.
    static void startMusic(const std::string& path, float volume);
    static void pauseMusic();
    static void resumeMusic();
    // Muted, nothing is heard: the music holds and effects are dropped.
    static void setMuted(bool muted);
};
