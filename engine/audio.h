#pragma once

#include <string>

namespace engine {

// One looping music channel and fire-and-forget effects. Muted, nothing reaches the sound
// device: the music holds where it is and effects asked for are dropped, until unmuted.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void setMuted(bool muted) = 0;

    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
};

}  // namespace engine
