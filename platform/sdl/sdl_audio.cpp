/*
 * Plays music and effects through SDL_mixer and passes the finished mix through a peak limiter.
 * The constructor decides once whether there is a device; without one the playing methods return
 * early, though the mute and pause flags are still kept. Decoded effects stay in a map by path
 * until the destructor, while one music track is held at a time. Flags for muted, paused by the
 * game and waiting to start decide together what the music does on unmuting.
 */
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/log.h"

namespace sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// SDL_mixer counts this in sample frames, so one buffer lasts 1024 / 44100 s, about 23 ms.
constexpr int kChunkBytes = 1024;
constexpr int kEffectChannels = 16;
// A little under full scale, so the conversion to the device's 16 bits never reaches the top.
constexpr float kCeiling = 0.97f;
constexpr float kReleaseSeconds = 0.15f;

int mixerVolume(float share) {
    return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(const engine::AssetLibrary& assets) : assets_(assets) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        Mix_Init(MIX_INIT_MP3);
        open_ = Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kChunkBytes) == 0;
    }
    if (!open_) {
        engine::Log::writef("no audio device, the game plays silently: %s", SDL_GetError());
        return;
    }
    Mix_AllocateChannels(kEffectChannels);
    int frequency = 0;
    Uint16 format = 0;
    // The callback reads the mix as floats and divides by the channel count, so it is installed
    // only when the opened device reports float samples and at least one channel.
    if (Mix_QuerySpec(&frequency, &format, &mixChannels_) != 0 && format == AUDIO_F32SYS && mixChannels_ > 0) {
        limiter_ = std::make_unique<PeakLimiter>(frequency, kCeiling, kReleaseSeconds);
        Mix_SetPostMix(&SdlAudio::limitMix, this);
    } else {
        engine::Log::writef("the sound is mixed without a limiter (format %#x): many effects at once may clip", format);
    }
}

void SdlAudio::limitMix(void* self, Uint8* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / audio->mixChannels_;
    audio->limiter_->process(reinterpret_cast<float*>(stream), frames, audio->mixChannels_);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        // The callback uses the limiter, a member destroyed after this body, so it is unhooked
        // first; playback is then halted before the music and chunks it reads are freed.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (music_ != nullptr) Mix_FreeMusic(music_);
        for (auto& [path, chunk] : effects_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    Mix_Quit();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::reportOnce(const std::string& path, const char* what, bool withMixerError) {
    if (!reported_.insert(path).second) return;
    if (withMixerError) {
        engine::Log::writef("%s: %s (%s)", what, path.c_str(), Mix_GetError());
    } else {
        engine::Log::writef("%s: %s", what, path.c_str());
    }
}

void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
    if (!open_) return;
    const auto file = assets_.resolve(path);
    if (!file) {
        reportOnce(path, "music missing", false);
        return;
    }
    // Loaded before the old track is touched, so a file that is missing or cannot be decoded
    // leaves the current music playing.
    Mix_Music* music = Mix_LoadMUS(file->c_str());
    if (music == nullptr) {
        reportOnce(path, "music cannot be decoded", true);
        return;
    }
    Mix_HaltMusic();
    if (music_ != nullptr) Mix_FreeMusic(music_);
    music_ = music;
    musicLoops_ = loop;
    musicWaiting_ = muted_;
    if (muted_) return;
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(path, "music cannot be played", true);
}

void SdlAudio::pauseBackgroundMusic() {
    musicPausedByGame_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
    musicPausedByGame_ = false;
    // While muted only the flag changes; setMuted acts on it when the sound comes back.
    if (open_ && !muted_) Mix_ResumeMusic();
}

void SdlAudio::setMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    if (!open_) return;
    if (muted_) {
        Mix_HaltChannel(-1);
        Mix_PauseMusic();
        return;
    }
    if (musicWaiting_ && music_ != nullptr) {
        musicWaiting_ = false;
        if (Mix_PlayMusic(music_, musicLoops_ ? -1 : 1) != 0) reportOnce("music", "music cannot be played", true);
        // Started and paused at once, so a later resume has a track to continue.
        if (musicPausedByGame_) Mix_PauseMusic();
    } else if (!musicPausedByGame_) {
        Mix_ResumeMusic();
    }
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    if (const auto found = effects_.find(path); found != effects_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    if (const auto file = assets_.resolve(path)) {
        chunk = Mix_LoadWAV(file->c_str());
        if (chunk == nullptr) reportOnce(path, "sound cannot be decoded", true);
    } else {
        reportOnce(path, "sound missing", false);
    }
    // A failure is kept as null too, so a bad path is not looked up or decoded again.
    effects_[path] = chunk;
    return chunk;
}

void SdlAudio::preloadEffect(const std::string& path) {
    if (open_) effect(path);
}

int SdlAudio::copiesPlaying(const Mix_Chunk* chunk) const {
    int copies = 0;
    for (int channel = 0; channel < kEffectChannels; ++channel) {
        // Mix_GetChunk still names the last chunk of a channel that has finished, so only playing
        // channels count.
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) ++copies;
    }
    return copies;
}

void SdlAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch control; the game always plays its effects at 1.0.
    (void)pitch;
    if (!open_ || muted_) return;
    Mix_Chunk* chunk = effect(path);
    if (chunk == nullptr) return;
    if (copiesPlaying(chunk) >= kMostCopiesOfOneEffect) return;
    // Here 0 loops means once, where Mix_PlayMusic is given 1 for once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is skipped
    Mix_Volume(channel, mixerVolume(gain));
    const float side = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 and 255, -1 gives 255
    // and 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - side)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace sdl
