/*
 * Turns asset paths into SDL textures. texture() looks in the cache, then in the set of failed
 * paths, and only then has loadPicture decode the file and uploads the surface to the renderer.
 * The map owns the textures, so a pointer handed out must not be used after purge().
 */
#include "engine/sdl/picture_cache.h"

#include <SDL_image.h>

#include "engine/log.h"

namespace engine {

SurfacePtr loadPicture(const AssetLibrary& assets, const std::string& assetPath) {
    const auto file = assets.resolve(assetPath);
    if (!file) {
        Log::writef("picture missing: %s", assetPath.c_str());
        return nullptr;
    }
    // IMG_Load can read other formats as well, so this check is what limits pictures to PNG.
    if (!readPngSize(*file)) {
        Log::writef("picture is not a PNG file: %s", assetPath.c_str());
        return nullptr;
    }
    SurfacePtr picture(IMG_Load(file->c_str()));
    if (!picture) {
        Log::writef("picture cannot be decoded: %s (%s)", assetPath.c_str(), IMG_GetError());
    }
    return picture;
}

PictureCache::PictureCache(SDL_Renderer* renderer, const AssetLibrary& assets)
    : renderer_(renderer), assets_(assets) {}

SDL_Texture* PictureCache::texture(const std::string& assetPath) {
    if (const auto found = textures_.find(assetPath); found != textures_.end()) {
        return found->second.get();
    }
    if (failed_.count(assetPath) != 0) return nullptr;

    SurfacePtr picture = loadPicture(assets_, assetPath);
    TexturePtr texture;
    if (picture) {
        texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.get()));
        if (!texture) {
            Log::writef("picture cannot be drawn: %s (%s)", assetPath.c_str(), SDL_GetError());
        }
    }
    if (!texture) {
        // Missing files, decoding errors and failed uploads all end here, which spares a new
        // attempt and log line on each later request.
        failed_.insert(assetPath);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return textures_.emplace(assetPath, std::move(texture)).first->second.get();
}

void PictureCache::purge() {
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
