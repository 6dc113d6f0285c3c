/*
 * Paints interface pieces and underwater scenery on a cairo context, each shape built as a stack
 * of fills from back to front, so swapping two fills hides a shadow, rim or highlight. The text
 * style functions draw nothing and only derive outline and shadow measures from the letter size;
 * ribbon passes one of them on with its title. The scenery functions take positions from the
 * caller's Dice and advance it, so an extra draw shifts whatever is placed after it. Clips and
 * dashes are set after a SavedState because they would otherwise stay on the shared context.
 */
#include "ui_style.h"

#include <cmath>
#include <numbers>

namespace assetgen {

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, Colour fillColour,
           Colour border) {
    // The shadow reaches down to y + h while the border stops 6 units higher, so a strip shows
    // below the card and the whole panel stays within h.
    roundedRect(cr, x + 2.0, y + 6.0, w - 4.0, h - 6.0, radius);
    fill(cr, rgb(0x000000, 0.18));
    roundedRect(cr, x, y, w, h - 6.0, radius);
    fill(cr, border);
    const double inset = std::max(6.0, std::min(w, h) * 0.025);
    roundedRect(cr, x + inset, y + inset, w - 2.0 * inset, h - 6.0 - 2.0 * inset, radius - inset * 0.6);
    fillVertical(cr, y, y + h, lighten(fillColour, 0.4), fillColour);
    SavedState state(cr);
    const double dots = inset * 1.9;
    roundedRect(cr, x + dots, y + dots, w - 2.0 * dots, h - 6.0 - 2.0 * dots, radius - dots * 0.6);
    const double dash[] = {0.1, inset * 0.9};
    cairo_set_dash(cr, dash, 2, 0.0);
    stroke(cr, withAlpha(border, 0.55), inset * 0.35);
}

void glossyButton(cairo_t* cr, double x, double y, double w, double h, double radius, Colour colour) {
    const Colour dark = darken(colour, 0.35);
    roundedRect(cr, x + 1.0, y + 4.0, w - 2.0, h - 4.0, radius);
    fill(cr, dark);
    roundedRect(cr, x, y, w, h - 5.0, radius);
    fill(cr, kWhite);
    // A 300 by 100 button gets a rim of 6; below a shorter side of 50 the minimum of 3 takes over.
    // Taking the rim off the radius too keeps the inner corners concentric with the outer ones.
    const double rim = std::max(3.0, std::min(w, h) * 0.06);
    roundedRect(cr, x + rim, y + rim, w - 2.0 * rim, h - 5.0 - 2.0 * rim, radius - rim);
    fillVertical(cr, y + rim, y + h - 5.0 - rim, lighten(colour, 0.25), darken(colour, 0.08));
    SavedState state(cr);
    // The gloss ends just before its gradient does, at about 0.46 of the height against 0.5 on a
    // 300 by 100 button, so it stops while still faintly white.
    roundedRect(cr, x + rim * 2.0, y + rim * 1.6, w - 4.0 * rim, (h - 5.0) * 0.38, (radius - rim) * 0.8);
    fillVertical(cr, y + rim, y + (h - 5.0) * 0.5, rgb(0xffffff, 0.6), rgb(0xffffff, 0.08));
}

TextStyle headingStyle(double size, Colour colour) {
    TextStyle style;
    style.size = size;
    style.colour = colour;
    style.outline = kWhite;
    style.outlineWidth = size * 0.1;
    style.shadow = rgb(0x000000, 0.22);
    style.shadowOffset = {0.0, size * 0.07};
    return style;
}

TextStyle buttonTextStyle(double size, Colour button) {
    TextStyle style;
    style.size = size;
    style.colour = kWhite;
    style.outline = darken(button, 0.4);
    style.outlineWidth = size * 0.09;
    return style;
}

TextStyle bodyTextStyle(double size) {
    TextStyle style;
    style.size = size;
    style.colour = palette::kNavy;
    style.lineSpacing = 1.15;
    return style;
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Colour colour, std::string_view title,
            double textSize) {
    const Colour dark = darken(colour, 0.3);
    // The tails go down first so that the band covers their inner ends. With w 400 and h 80 a tail
    // runs from 176 to 244 off the centre, 24 of it under the band, with its notch at 220, and
    // hangs 12 below the band.
    for (const double side : {-1.0, 1.0}) {
        const double outer = cx + side * (w / 2.0 + h * 0.55);
        const double inner = cx + side * (w / 2.0 - h * 0.3);
        polygon(cr, {{inner, cy - h * 0.25},
                     {outer, cy - h * 0.25},
                     {outer - side * h * 0.3, cy + h * 0.2},
                     {outer, cy + h * 0.65},
                     {inner, cy + h * 0.65}});
        fill(cr, dark);
    }
    roundedRect(cr, cx - w / 2.0, cy - h / 2.0, w, h, h * 0.2);
    fillVertical(cr, cy - h / 2.0, cy + h / 2.0, lighten(colour, 0.2), colour);
    line(cr, {cx - w / 2.0 + 8.0, cy - h / 2.0 + 6.0}, {cx + w / 2.0 - 8.0, cy - h / 2.0 + 6.0},
         rgb(0xffffff, 0.5), 2.0);
    drawTextFitted(cr, title, {cx, cy}, w - h * 0.6, buttonTextStyle(textSize, colour));
}

void waterScene(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom, Dice& dice,
                int bubbles) {
    SavedState state(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Clipping consumes the path, so the rectangle is laid again for the gradient.
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, top, bottom);
    for (int i = 0; i < 5; ++i) {
        // Starts are 0.2 w apart and move by at most 0.05 w, leaving at least 0.1 w between
        // neighbours. As a shaft is at most 0.09 w wide at the surface, shafts never overlap
        // there. They lean left and widen 2.6 times on the way down, and the clip cuts what passes
        // the sides.
        const double start = x + w * (0.1 + 0.2 * i) + dice.real(-w * 0.05, w * 0.05);
        const double width = w * dice.real(0.04, 0.09);
        polygon(cr, {{start, y},
                     {start + width, y},
                     {start + width * 2.6 - w * 0.12, y + h},
                     {start - w * 0.12, y + h}});
        fillVertical(cr, y, y + h, rgb(0xffffff, 0.22), rgb(0xffffff, 0.0));
    }
    for (int i = 0; i < bubbles; ++i) {
        bubble(cr, x + dice.real(0.03, 0.97) * w, y + dice.real(0.05, 0.95) * h, dice.real(3.0, 11.0));
    }
}

void sandFloor(cairo_t* cr, double x, double top, double w, double bottom, Colour sand, Dice& dice,
               int pebbles) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top + 10.0);
    const int waves = 6;
    for (int i = 0; i < waves; ++i) {
        const double x0 = x + w * i / waves;
        const double x1 = x + w * (i + 1) / waves;
        // Both control points sit at top - 8, so each wave bulges upward and never rises past that
        // height, which is where the gradient starts. The ends alternate between 4 and 10 below
        // top to make the crests uneven.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top - 8.0, x0 + (x1 - x0) * 0.7, top - 8.0, x1,
                       top + ((i % 2 == 0) ? 4.0 : 10.0));
    }
    cairo_line_to(cr, x + w, bottom);
    cairo_close_path(cr);
    fillVertical(cr, top - 8.0, bottom, lighten(sand, 0.2), darken(sand, 0.15));
    SavedState state(cr);
    cairo_rectangle(cr, x, top, w, bottom - top);
    cairo_clip(cr);
    for (int i = 0; i < pebbles; ++i) {
        const double px = x + dice.real(0.0, 1.0) * w;
        const double py = top + 6.0 + dice.real(0.0, 1.0) * (bottom - top - 6.0);
        const double r = dice.real(2.0, 6.5);
        const Colour tint = dice.integer(0, 2) == 0 ? darken(sand, 0.25) : lighten(sand, 0.3);
        ellipse(cr, px, py, r, r * 0.7);
        fill(cr, tint);
    }
}

void weedBlade(cairo_t* cr, double x, double bottom, double height, double sway, double width,
               Colour colour) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - width / 2.0, bottom);
    // The left edge climbs to the tip and the right edge returns with the same sway offsets in
    // reverse order, so both bend together. A sway of 20 pulls the controls 12 one way, then 8
    // back, before the tip lands at 20; a negative sway bends the blade the other way.
    cairo_curve_to(cr, x - width / 2.0 + sway * 0.6, bottom - height * 0.4, x - width * 0.3 - sway * 0.4,
                   bottom - height * 0.75, x + sway, bottom - height);
    cairo_curve_to(cr, x + width * 0.3 - sway * 0.4, bottom - height * 0.75, x + width / 2.0 + sway * 0.6,
                   bottom - height * 0.4, x + width / 2.0, bottom);
    cairo_close_path(cr);
    fillStroke(cr, colour, darken(colour, 0.3), 1.6);
    curve(cr, {x, bottom}, {x + sway * 0.5, bottom - height * 0.4}, {x - sway * 0.3, bottom - height * 0.7},
          {x + sway * 0.95, bottom - height * 0.97}, withAlpha(lighten(colour, 0.35), 0.8), 1.4);
}

// The centre and radius describe the face; the darker disc behind it reaches 0.06 of the radius
// lower and reads as the coin's thickness.
void paintCoin(cairo_t* cr, double cx, double cy, double radius) {
    const Colour gold = rgb(0xffcc33);
    const Colour deep = rgb(0xd48a10);
    circle(cr, cx, cy + radius * 0.06, radius);
    fill(cr, rgb(0xa86a08));
    circle(cr, cx, cy, radius);
    fillVertical(cr, cy - radius, cy + radius, rgb(0xffe680), deep);
    circle(cr, cx, cy, radius * 0.78);
    // Running dark to light, against the rim's light to dark, makes the narrow ring between 0.72
    // and 0.78 look sunken.
    fillVertical(cr, cy - radius, cy + radius, deep, gold);
    circle(cr, cx, cy, radius * 0.72);
    fillVertical(cr, cy - radius, cy + radius, rgb(0xffe066), rgb(0xf5b21e));
    // The stamped water flea.
    const Colour stamp = rgb(0xc07a0c);
    ellipse(cr, cx, cy + radius * 0.08, radius * 0.3, radius * 0.36);
    fill(cr, stamp);
    for (const double side : {-1.0, 1.0}) {
        line(cr, {cx + side * radius * 0.22, cy - radius * 0.08},
             {cx + side * radius * 0.5, cy - radius * 0.3}, stamp, radius * 0.07);
    }
    circle(cr, cx, cy - radius * 0.04, radius * 0.11);
    fill(cr, rgb(0xffe680));
    SavedState state(cr);
    cairo_new_sub_path(cr);
    // Cairo's angles grow clockwise on a downward y axis, so this arc lies at the upper left. Its
    // stroke covers 0.84 to 0.92 of the radius, staying on the rim.
    cairo_arc(cr, cx, cy, radius * 0.88, std::numbers::pi * 1.1, std::numbers::pi * 1.45);
    stroke(cr, rgb(0xffffff, 0.85), radius * 0.08);
    sparkle(cr, cx + radius * 0.55, cy - radius * 0.6, radius * 0.45, rgb(0xffffff, 0.95));
}

}  // namespace assetgen
