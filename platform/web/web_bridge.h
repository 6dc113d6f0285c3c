#pragma once

// The functions the page's JavaScript library (daphnia_web.js) gives the backend: WebGL
// drawing, pictures decoded by the browser, text drawn with the web font on a 2D canvas,
// WebAudio, the page's storage and what the page shows besides the game.

extern "C" {

// Drawing. A quad is 13 floats: the output corners top-left, top-right, bottom-right and
// bottom-left (x, y in pixels, y down), the colour and opacity (0-1, not premultiplied), and the
// texture handle. The first `clippedCount` quads are cut to the clip rectangle; the rest are not.
int daphnia_gl_open(int depthBits, int stencilBits, int multisamplingCount);
// (The page calls the game's daphnia_gl_restored() once a lost context is back and set up.)
void daphnia_gl_frame(int width, int height, const float* quads, int quadCount, int clippedCount,
                      int clipX, int clipY, int clipWidth, int clipHeight);

// Textures. A picture handle is given at once and draws once the browser has decoded the
// picture; 0 means the file is missing. Text textures are drawn at once, white on clear, lines
// `lineSkip` apart with their baselines `ascent` below each line's top.
int daphnia_picture_texture(const char* assetPath);
int daphnia_text_texture(const char* text, const char* fontPath, int pixelSize, int alignment, int width,
                         int height, int ascent, int lineSkip);
int daphnia_white_texture(void);
void daphnia_release_texture(int handle);

// The width in pixels of one line of text in a font of the assets (loaded as a web font before
// launch) at a pixel size; -1 when the page has no such font.
int daphnia_text_width(const char* line, const char* fontPath, int pixelSize);

// Sound.
// Muted, the page's audio context is suspended: nothing reaches the speakers.
void daphnia_sound_muted(int muted);
void daphnia_music_play(const char* assetPath, int loop);
void daphnia_music_pause(void);
void daphnia_music_resume(void);
void daphnia_music_volume(double volume);
void daphnia_effect_preload(const char* assetPath);
void daphnia_effect_play(const char* assetPath, int loop, double pitch, double pan, double gain);

// Assets: a picture the game wants is not in the assets' folder yet; the page fetches the pack
// that holds it and tells the game (daphnia_assets_added) once it is written.
void daphnia_asset_wanted(const char* assetPath);

// Storage: copy the data folder to IndexedDB soon; writes close together share one copy.
void daphnia_storage_flush_soon(void);

// The scene shown changed; `settled` is false while a fade runs.
void daphnia_scene_shown(const char* sceneName, int settled);
}
