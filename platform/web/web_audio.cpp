/*
 * Hands sound requests to the page's JavaScript and keeps no state of its own. Calls that carry a
 * path pass through acceptable first; muting, pausing, resuming and volume go straight to the
 * page.
 */
#include "platform/web/web_audio.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "platform/web/web_bridge.h"

namespace web {

namespace {

bool acceptable(const std::string& path) {
    if (engine::isPlainAssetPath(path)) return true;
    engine::Log::writef("asset path refused: \"%s\"", path.c_str());
    return false;
}

}  // namespace

void WebAudio::setMuted(bool muted) {
    daphnia_sound_muted(muted ? 1 : 0);
}

void WebAudio::playBackgroundMusic(const std::string& path, bool loop) {
    // A refused path is only logged: the page is not called, so music already playing is left as
    // it is.
    if (acceptable(path)) daphnia_music_play(path.c_str(), loop ? 1 : 0);
}

void WebAudio::pauseBackgroundMusic() {
    daphnia_music_pause();
}

void WebAudio::resumeBackgroundMusic() {
    daphnia_music_resume();
}

void WebAudio::setBackgroundMusicVolume(float volume) {
    daphnia_music_volume(volume);
}

void WebAudio::preloadEffect(const std::string& path) {
    if (acceptable(path)) daphnia_effect_preload(path.c_str());
}

void WebAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    if (acceptable(path)) daphnia_effect_play(path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}

}  // namespace web
