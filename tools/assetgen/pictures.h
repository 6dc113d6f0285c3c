#pragma once

#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "language.h"

namespace assetgen {

// How to draw one picture of the game: its asset path, its size and the routine that paints it.
struct PictureRecipe {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<void(cairo_t*, Dice&)> paint;
};

using PictureRecipes = std::vector<PictureRecipe>;

using WordedPainter = std::function<void(cairo_t*, Dice&, Language)>;

// A picture with words in it: adds its default recipe at `path` and its English copy, which
// throws the same dice (seeded from `path`), so both scatter their bubbles and blossoms alike.
void addWorded(PictureRecipes& recipes, const std::string& path, int width, int height, const WordedPainter& paint);

void addFleaPictures(PictureRecipes& recipes);
void addScenePictures(PictureRecipes& recipes);
void addItemPictures(PictureRecipes& recipes);
void addControlPictures(PictureRecipes& recipes);
void addStoryPictures(PictureRecipes& recipes);

// Every picture the generator knows how to draw.
PictureRecipes allPictureRecipes();

// The web app's icons, "web/icon-192.png", "web/icon-512.png" and "web/icon-maskable-512.png":
// pictures of the page, not of the game, so they stay out of the game's asset list.
PictureRecipes webIconRecipes();

}  // namespace assetgen
