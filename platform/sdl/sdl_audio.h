#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL_mixer.h>

#include "engine/assets.h"
#include "engine/audio.h"

namespace engine {

// Music and effects through SDL_mixer: one looping music channel, and effects decoded once and
// played on free channels. Without an audio device everything is silent after one log line.
class SdlAudio final : public AudioPlayer {
public:
    explicit SdlAudio(const AssetLibrary& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }

    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

private:
    Mix_Chunk* effect(const std::string& path);
    void reportOnce(const std::string& path, const char* what, bool withMixerError);

    const AssetLibrary& assets_;
    bool subsystem_ = false;
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
};

}  // namespace engine
