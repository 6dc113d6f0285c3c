#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/assets.h"
#include "platform/sdl/sdl_handles.h"

namespace sdl {

// Decodes a picture under the assets root. A refused, missing, non-PNG or damaged picture gives
// nothing and one log line.
SurfacePtr loadPicture(const engine::AssetLibrary& assets, const std::string& assetPath);

// Writes the picture as a PNG file; a failure gives false and one log line.
bool savePicture(SDL_Surface& picture, const std::filesystem::path& file);

// True when every pixel of the picture covers fully.
bool isOpaque(const SDL_Surface& picture);

// Rectangles, in the picture's own pixels, that hold every pixel that is not fully clear. A
// blended picture drawn one to one through these alone leaves the same pixels as drawn whole.
std::vector<SDL_Rect> visibleParts(const SDL_Surface& picture);

// The pictures one renderer draws, as textures keyed by asset path, kept until purged.
class PictureCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        // Drawn over what is below without blending when also shown at full opacity: a
        // full-screen background then costs a copy, not a blend.
        bool opaque = false;
        // Its visible parts (see visibleParts); valid until the next purge.
        const std::vector<SDL_Rect>* parts = nullptr;
    };

    PictureCache(SDL_Renderer* renderer, const engine::AssetLibrary& assets);

    // No texture when the picture cannot be drawn; the failure is logged once until the next
    // purge.
    Picture picture(const std::string& assetPath);
    void purge();

private:
    struct Entry {
        TexturePtr texture;
        bool opaque = false;
        std::vector<SDL_Rect> parts;
    };

    SDL_Renderer* renderer_;
    const engine::AssetLibrary& assets_;
    std::map<std::string, Entry> textures_;
    std::set<std::string> failed_;
};

}  // namespace sdl
