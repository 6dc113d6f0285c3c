#pragma once

#include "canvas.h"

// The sixteen items: four tanks (a back drawn behind the water fleas and a glass front drawn
// over them), four waterweeds, four water purifiers and four ornaments.
namespace assetgen {

inline constexpr int kTankW = 700;
inline constexpr int kTankH = 820;
inline constexpr int kWeedW = 220;
inline constexpr int kWeedH = 330;
inline constexpr int kOrnamentW = 220;
inline constexpr int kOrnamentH = 220;
inline constexpr int kPurifierW = 130;
inline constexpr int kPurifierH = 260;

enum class Family { Tank = 0, Ornament = 1, Purifier = 2, Waterweed = 3 };

// index 0 to 3 within the family, in shop order.
void paintTankBack(cairo_t* cr, int index);
void paintTankFront(cairo_t* cr, int index);
void paintWaterweed(cairo_t* cr, int index);
void paintOrnament(cairo_t* cr, int index);
void paintPurifier(cairo_t* cr, int index);

// The item as the shop shows it, 170 x 170: a tile with its grade and a band for the price.
void paintShopItem(cairo_t* cr, Family family, int index);
// The item alone, fitted into a square of the given size centred on a point.
void paintItemIcon(cairo_t* cr, Family family, int index, Point centre, double size);

}  // namespace assetgen
