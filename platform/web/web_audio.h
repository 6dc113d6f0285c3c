#pragma once

#include <string>

#include "engine/audio.h"

namespace web {

// Music and effects through the page's WebAudio. The browser decodes the sounds of the packed
// assets; nothing is heard until the player first touches the page (browsers hold sound back
// until then), and the page goes quiet while it is hidden.
class WebAudio final : public engine::AudioPlayer {
public:
    void setMuted(bool muted) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
};

}  // namespace web
