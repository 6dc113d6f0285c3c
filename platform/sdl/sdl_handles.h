/*
 * Gives each kind of SDL object a unique_ptr whose deleter calls the matching SDL function, so its
 * owner frees it exactly once.
 */
#pragma once

#include <memory>

#include <SDL.h>

namespace sdl {

// Owning handles for the SDL objects the backend keeps.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
// SDL_DestroyRenderer also frees the renderer's textures, so a TexturePtr has to be let go before
// its renderer.
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

}  // namespace sdl
