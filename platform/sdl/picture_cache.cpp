#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include "engine/log.h"

namespace engine {

SurfacePtr loadPicture(const AssetLibrary& assets, const std::string& assetPath) {
    const auto file = assets.resolve(assetPath);
    if (!file) {
        Log::writef("picture missing: %s", assetPath.c_str());
        return nullptr;
    }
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

bool savePicture(SDL_Surface& picture, const std::filesystem::path& file) {
    if (IMG_SavePNG(&picture, file.c_str()) != 0) {
        Log::writef("screenshot cannot be written to %s: %s", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool isOpaque(const SDL_Surface& picture) {
    if (!SDL_ISPIXELFORMAT_ALPHA(picture.format->format)) return true;
    if (picture.format->BytesPerPixel != 4) return false;
    const Uint32 alphaMask = picture.format->Amask;
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * picture.pitch);
        for (int x = 0; x < picture.w; ++x) {
            if ((row[x] & alphaMask) != alphaMask) return false;
        }
    }
    return true;
}

PictureCache::PictureCache(SDL_Renderer* renderer, const AssetLibrary& assets)
    : renderer_(renderer), assets_(assets) {}

PictureCache::Picture PictureCache::picture(const std::string& assetPath) {
    if (const auto found = textures_.find(assetPath); found != textures_.end()) {
        return {found->second.texture.get(), found->second.opaque};
    }
    if (failed_.count(assetPath) != 0) return {};

    SurfacePtr picture = loadPicture(assets_, assetPath);
    // Every target this game draws into is ARGB8888; pictures kept in that format are copied,
    // not converted, pixel by pixel in each frame of the software renderer.
    if (picture && picture->format->format != SDL_PIXELFORMAT_ARGB8888) {
        picture.reset(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    TexturePtr texture;
    bool opaque = false;
    if (picture) {
        opaque = isOpaque(*picture);
        texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.get()));
        if (!texture) {
            Log::writef("picture cannot be drawn: %s (%s)", assetPath.c_str(), SDL_GetError());
        }
    }
    if (!texture) {
        failed_.insert(assetPath);
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* made = texture.get();
    textures_.emplace(assetPath, Entry{std::move(texture), opaque});
    return {made, opaque};
}

void PictureCache::purge() {
    textures_.clear();
    failed_.clear();
}

}  // namespace engine
