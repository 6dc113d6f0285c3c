#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <SDL_mixer.h>

#include "engine/assets.h"
#include "engine/audio.h"
#include "platform/sdl/peak_limiter.h"

namespace sdl {

// Music and effects through SDL_mixer: one looping music channel, and effects decoded once and
// played on free channels. Without an audio device everything is silent after one log line.
//
// Many catches at once must not clip: at most a few copies of one effect sound together, and the
// mix is made in float (which SDL does not clamp) and kept under full scale by a limiter before
// it reaches the device.
class SdlAudio final : public engine::AudioPlayer {
public:
    explicit SdlAudio(const engine::AssetLibrary& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }

    void setMuted(bool muted) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;

    // How many copies of one effect may sound at the same time; a further one is skipped.
    static constexpr int kMostCopiesOfOneEffect = 4;

private:
    Mix_Chunk* effect(const std::string& path);
    int copiesPlaying(const Mix_Chunk* chunk) const;
    static void limitMix(void* self, Uint8* stream, int bytes);
    void reportOnce(const std::string& path, const char* what, bool withMixerError);

    const engine::AssetLibrary& assets_;
    bool subsystem_ = false;
    bool open_ = false;
    Mix_Music* music_ = nullptr;
    bool muted_ = false;
    // The game paused the music (the app is in the background); unmuting leaves it paused.
    bool musicPausedByGame_ = false;
    // Music asked for while muted starts when the sound comes back.
    bool musicWaiting_ = false;
    bool musicLoops_ = true;
    std::map<std::string, Mix_Chunk*> effects_;
    std::set<std::string> reported_;
    // Used on the audio thread only, from the post-mix callback.
    std::unique_ptr<PeakLimiter> limiter_;
    int mixChannels_ = 0;
};

}  // namespace sdl
