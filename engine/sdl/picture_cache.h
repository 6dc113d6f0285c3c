#pragma once

#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "engine/assets.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

// Decodes a picture under the assets root. A refused, missing, non-PNG or damaged picture gives
// nothing and one log line.
SurfacePtr loadPicture(const AssetLibrary& assets, const std::string& assetPath);

// The pictures one renderer draws, as textures keyed by asset path, kept until purged.
class PictureCache {
public:
    PictureCache(SDL_Renderer* renderer, const AssetLibrary& assets);

    // Nothing when the picture cannot be drawn; the failure is logged once until the next purge.
    SDL_Texture* texture(const std::string& assetPath);
    void purge();

private:
    SDL_Renderer* renderer_;
    const AssetLibrary& assets_;
    std::map<std::string, TexturePtr> textures_;
    std::set<std::string> failed_;
};

}  // namespace engine
