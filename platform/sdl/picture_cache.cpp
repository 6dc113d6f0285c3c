/*
 * Loads PNG pictures into surfaces, examines their alpha, and keeps the resulting textures by
 * asset path. On a first request the cache decodes the file, converts it to ARGB8888, works out
 * its opacity and visible parts from the surface, and then uploads it; later requests are answered
 * from the map. Paths that failed are remembered separately, so they cost a lookup instead of
 * another decode until a purge.
 */
#include "platform/sdl/picture_cache.h"

#include <algorithm>

#include <SDL_image.h>

#include "engine/log.h"

namespace sdl {

SurfacePtr loadPicture(const engine::AssetLibrary& assets, const std::string& assetPath) {
    const auto file = assets.resolve(assetPath);
    if (!file) {
        engine::Log::writef("picture missing: %s", assetPath.c_str());
        return nullptr;
    }
    // IMG_Load can decode other formats too, so the PNG rule has to be enforced before it is
    // called.
    if (!engine::readPngSize(*file)) {
        engine::Log::writef("picture is not a PNG file: %s", assetPath.c_str());
        return nullptr;
    }
    SurfacePtr picture(IMG_Load(file->c_str()));
    if (!picture) {
        engine::Log::writef("picture cannot be decoded: %s (%s)", assetPath.c_str(), IMG_GetError());
    }
    return picture;
}

bool savePicture(SDL_Surface& picture, const std::filesystem::path& file) {
    if (IMG_SavePNG(&picture, file.c_str()) != 0) {
        engine::Log::writef("screenshot cannot be written to %s: %s", file.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

bool isOpaque(const SDL_Surface& picture) {
    if (!SDL_ISPIXELFORMAT_ALPHA(picture.format->format)) return true;
    // Alpha in another pixel size is not examined; "not opaque" is the cautious answer, costing a
    // blend but losing no transparency.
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

// Works in steps of 16 pixels, so parts may include clear pixels but miss no visible one. A format
// whose alpha is not read here gives one part covering the whole picture, and a fully clear
// picture gives an empty list.
std::vector<SDL_Rect> visibleParts(const SDL_Surface& picture) {
    if (!SDL_ISPIXELFORMAT_ALPHA(picture.format->format) || picture.format->BytesPerPixel != 4) {
        return {{0, 0, picture.w, picture.h}};
    }
    // Bands of rows cut into tiles; the tiles of a band that show anything are joined into spans,
    // and a span that continues one of the band above grows into it.
    constexpr int kTile = 16;
    const Uint32 alphaMask = picture.format->Amask;
    std::vector<SDL_Rect> parts;
    std::vector<std::size_t> bandAbove;
    for (int top = 0; top < picture.h; top += kTile) {
        const int bottom = std::min(top + kTile, picture.h);
        // Rounded up so a narrow last tile counts: a width of 40 gives (40 + 15) / 16 = 3 tiles,
        // the last 8 pixels wide.
        std::vector<bool> shows(static_cast<std::size_t>((picture.w + kTile - 1) / kTile), false);
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) +
                                                              static_cast<std::ptrdiff_t>(y) * picture.pitch);
            for (int x = 0; x < picture.w; ++x) {
                if ((row[x] & alphaMask) != 0) shows[static_cast<std::size_t>(x / kTile)] = true;
            }
        }
        std::vector<std::size_t> band;
        for (std::size_t tile = 0; tile < shows.size();) {
            if (!shows[tile]) {
                ++tile;
                continue;
            }
            std::size_t end = tile;
            while (end < shows.size() && shows[end]) ++end;
            const int left = static_cast<int>(tile) * kTile;
            // The last tile may reach past the edge; at a width of 40, tiles 1 to 2 give 16 to 40,
            // not 16 to 48.
            const int right = std::min(static_cast<int>(end) * kTile, picture.w);
            bool grown = false;
            for (const std::size_t above : bandAbove) {
                SDL_Rect& part = parts[above];
                // Growing needs the same left edge and width, so the part stays an exact
                // rectangle. Two equal spans in the bands at 0 and 16 become one part 32 high.
                if (part.x == left && part.w == right - left && part.y + part.h == top) {
                    part.h = bottom - part.y;
                    band.push_back(above);
                    grown = true;
                    break;
                }
            }
            if (!grown) {
                band.push_back(parts.size());
                parts.push_back({left, top, right - left, bottom - top});
            }
            tile = end;
        }
        // Indexes into `parts` are carried over rather than references, since adding a part can
        // move the vector's storage.
        bandAbove = std::move(band);
    }
    return parts;
}

PictureCache::PictureCache(SDL_Renderer* renderer, const engine::AssetLibrary& assets)
    : renderer_(renderer), assets_(assets) {}

PictureCache::Picture PictureCache::picture(const std::string& assetPath) {
    if (const auto found = textures_.find(assetPath); found != textures_.end()) {
        return {found->second.texture.get(), found->second.opaque, &found->second.parts};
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
    std::vector<SDL_Rect> parts;
    if (picture) {
        opaque = isOpaque(*picture);
        parts = visibleParts(*picture);
        texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.get()));
        if (!texture) {
            engine::Log::writef("picture cannot be drawn: %s (%s)", assetPath.c_str(), SDL_GetError());
        }
    }
    // A failure at whichever step ends here, so the path is not decoded again in every frame.
    if (!texture) {
        failed_.insert(assetPath);
        return {};
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* made = texture.get();
    // Map entries stay in place as others are added, so the returned pointer to the parts holds
    // until the entry is erased.
    const Entry& entry = textures_.emplace(assetPath, Entry{std::move(texture), opaque, std::move(parts)}).first->second;
    return {made, opaque, &entry.parts};
}

// Forgetting the failures too gives a file that has since appeared another try. Textures and parts
// handed out earlier are gone after this.
void PictureCache::purge() {
    textures_.clear();
    failed_.clear();
}

}  // namespace sdl
