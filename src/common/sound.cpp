/*
 * Forwards each call to the engine's audio player and keeps no state of its own.
 */
#include "common/sound.h"

#include "engine/audio.h"
#include "engine/engine.h"

namespace {

engine::AudioPlayer& audio() {
    return engine::Engine::get().audio();
}

}  // namespace

void Sound::playEffectOnce(const std::string& path) {
    audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void Sound::preloadEffect(const std::string& path) {
    audio().preloadEffect(path);
}

void Sound::startMusic(const std::string& path, float volume) {
    // The volume is set first, so the track does not start at the level left from before.
    audio().setBackgroundMusicVolume(volume);
    audio().playBackgroundMusic(path, true);
}

void Sound::pauseMusic() {
    audio().pauseBackgroundMusic();
}

void Sound::resumeMusic() {
    audio().resumeBackgroundMusic();
}

void Sound::setMuted(bool muted) {
    audio().setMuted(muted);
}
