#pragma once

#include "canvas.h"
#include "flea_art.h"

// Shared by the flea body and the costumes: the flea's geometry in its 120 x 120 box and the
// small routines the costumes are built from.
namespace assetgen::flea {

inline constexpr double kCx = 60.0;
inline constexpr double kCy = 70.0;
inline constexpr double kRx = 32.0;
inline constexpr double kRy = 37.0;
inline constexpr double kTop = kCy - kRy;
inline constexpr double kBottom = kCy + kRy;
inline constexpr Point kEye = {60.0, 56.0};
inline constexpr double kEyeR = 11.0;
inline constexpr Point kMouth = {60.0, 77.0};
inline constexpr double kLineWidth = 3.0;

inline constexpr Colour kDarkInk = rgb(0x2b2233);
inline constexpr Colour kBlush = rgb(0xff7f9a, 0.5);
inline constexpr Colour kSkin = rgb(0xffe3c8);
inline constexpr Colour kGold = rgb(0xf5c542);
inline constexpr Colour kGoldLine = rgb(0xa8741a);

// One flea being drawn.
struct Flea {
    cairo_t* cr;
    Colour body;
    Colour line;  // the outline, a darker body colour
    Expression expression;
    Language language;  // of the words a costume carries
};

// Where a costume draws: behind the body, on the body (clipped to nothing), or in front.
enum class Layer { Behind, OnBody, Front };

// Which parts of the plain face a kind keeps.
enum class FaceParts { All, NoMouth, EyeOnly, None };

void bodyPath(cairo_t* cr);
// Restricts drawing to the body for the life of the returned state.
void clipToBody(cairo_t* cr);

// An outlined limb in the body colour (or another fill).
void limb(const Flea& f, Point from, Point to, double width);
void limb(const Flea& f, Point from, Point to, double width, Colour fillColour);
void hand(const Flea& f, Point at, double radius = 6.0);
// A heavy upper eyelid for sleepy, tipsy or rotten fleas (only when calm).
void eyelid(const Flea& f, double cover);
// A simple shape under the eye used in place of the smile.
void sadMouth(const Flea& f);
void sweatDrop(cairo_t* cr, double cx, double cy, double size);
// A small whole flea: body and face, no costume.
void miniFlea(const Flea& f, Point centre, double scale, Colour body);

// A necktie hanging from `top`, and a dark jacket over a white shirt on the lower body.
void necktie(cairo_t* cr, double top, Colour colour);
void suit(const Flea& f, Colour jacket);

inline constexpr int kLastEverydayKind = 30;

// The costume of one kind: kinds 0 to 30 live in the tank all year, 31 to 60 come with the
// months.
void paintCostume(int kind, const Flea& f, Layer layer);
void paintEverydayCostume(int kind, const Flea& f, Layer layer);
void paintSeasonalCostume(int kind, const Flea& f, Layer layer);

}  // namespace assetgen::flea
