#pragma once

#include <string_view>

#include "canvas.h"
#include "text.h"

// The look shared by the game's screens, buttons and panels: soft colours, round corners, a
// white rim and a little gloss.
namespace assetgen {

namespace palette {
inline constexpr Colour kNavy = rgb(0x3a2f5a);
inline constexpr Colour kCream = rgb(0xfff8e8);
inline constexpr Colour kPaper = rgb(0xfffdf6);
inline constexpr Colour kOrange = rgb(0xffa53a);
inline constexpr Colour kPink = rgb(0xff7fa8);
inline constexpr Colour kSky = rgb(0x4fb4f0);
inline constexpr Colour kMint = rgb(0x4ccf9a);
inline constexpr Colour kRed = rgb(0xf0566a);
inline constexpr Colour kBlue = rgb(0x4a8ef0);
inline constexpr Colour kYellow = rgb(0xffd23f);
inline constexpr Colour kGrey = rgb(0x8d97ac);
inline constexpr Colour kWaterTop = rgb(0x9fe3f7);
inline constexpr Colour kWaterBottom = rgb(0x2f8fd0);
}  // namespace palette

// A rounded card with a soft shadow, a coloured border and an inner dotted line.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Colour fillColour,
           Colour border);

// A glossy pill or rounded button face filling the rectangle.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, Colour colour);

// Big friendly lettering: white outline and a soft shadow.
TextStyle headingStyle(double size, Colour colour);
// Lettering on a coloured button: white with an outline in the button's dark colour.
TextStyle buttonTextStyle(double size, Colour button);
// Plain dark text for panels.
TextStyle bodyTextStyle(double size);

// A ribbon banner across (cx, cy) carrying a title.
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Colour colour, std::string_view title,
            double textSize);

// Underwater: a vertical gradient with light shafts from the surface and a scatter of bubbles.
void waterScene(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom, Dice& dice,
                int bubbles);

// A soft wavy band of sand or gravel along the bottom of a rectangle.
void sandFloor(cairo_t* cr, double x, double top, double w, double bottom, Colour sand, Dice& dice,
               int pebbles);

// A swaying ribbon of waterweed rooted at (x, bottom).
void weedBlade(cairo_t* cr, double x, double bottom, double height, double sway, double width,
               Colour colour);

// The gold coin with a water flea stamped on it, in a box of the given size.
void paintCoin(cairo_t* cr, double cx, double cy, double radius);

}  // namespace assetgen
