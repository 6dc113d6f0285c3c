/*
 * Stores what the player is told in public fields instead of making sound. Music calls overwrite
 * the current state and raise counters, while effects and preloads are appended in call order,
 * repeats included. The counters count calls, not changes of state: two pauses in a row give
 * musicPauses 2.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

// Remembers every call, for tests and headless runs.
class RecordingAudio final : public AudioPlayer {
public:
    struct EffectPlay {
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    void setMuted(bool value) override { muted = value; }
    void playBackgroundMusic(const std::string& path, bool loop) override {
        musicPath = path;
        musicLooping = loop;
        musicPlaying = true;
        // A new start clears an earlier pause, so play, pause, play leaves musicPaused false, with
        // musicStarts at 2 and musicPauses at 1.
        musicPaused = false;
        ++musicStarts;
    }
    void pauseBackgroundMusic() override { musicPaused = true; ++musicPauses; }
    void resumeBackgroundMusic() override { musicPaused = false; ++musicResumes; }
    void setBackgroundMusicVolume(float volume) override { musicVolume = volume; }
    void preloadEffect(const std::string& path) override { preloaded.push_back(path); }
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override {
        effects.push_back({path, loop, pitch, pan, gain});
    }

    bool muted = false;
    std::string musicPath;
    bool musicLooping = false;
    bool musicPlaying = false;
    bool musicPaused = false;
    int musicStarts = 0;
    int musicPauses = 0;
    int musicResumes = 0;
    float musicVolume = 1.0f;
    std::vector<std::string> preloaded;
    std::vector<EffectPlay> effects;
};

}  // namespace engine
