/*
 * Draws the props and markings that turn a plain flea into one of the seasonal characters.
 * paintSeasonalCostume turns a kind into an index in kCostumes and calls the function there with
 * the flea and one layer; that function draws what belongs to the layer and leaves the context
 * untouched for a layer it has no branch for. They all share the Cairo context in f.cr, so paint
 * order within a layer decides what covers what. Every translation, rotation, scaling and clip
 * made here sits under a SavedState, which keeps it from leaking into later drawing.
 */
#include <array>
#include <cmath>

#include "flea_parts.h"
#include "text.h"

// The costumes of the seasonal kinds, 31 to 60: January to June, five kinds a month.
namespace assetgen::flea {

namespace {

using Costume = void (*)(const Flea&, Layer);

// Builds a bow from two triangles whose tips meet at (cx, cy), with a round knot on top. The size
// is the reach of one wing: 12 gives wings 12 wide that spread 7.2 above and below the centre, and
// a knot of radius 3.36.
void ribbonBow(cairo_t* cr, double cx, double cy, double size, Colour colour) {
    const Colour edge = darken(colour, 0.35);
    for (const double side : {-1.0, 1.0}) {
        polygon(cr, {{cx, cy}, {cx + side * size, cy - size * 0.6}, {cx + side * size, cy + size * 0.6}});
        fillStroke(cr, colour, edge, 1.8);
    }
    // The knot has to come after both wings, because it hides the point where their outlines
    // cross.
    circle(cr, cx, cy, size * 0.28);
    fillStroke(cr, lighten(colour, 0.2), edge, 1.8);
}

// Differs from the plain blossoms in plum only in passing true as the last argument of blossom,
// where plum passes false.
void scallopedPetals(cairo_t* cr, Point at, double size, Colour colour) {
    blossom(cr, at.x, at.y, size, colour, true);
}

// Every drop has the same size and colours, so callers choose nothing but the positions. An empty
// list draws nothing.
void raindrops(cairo_t* cr, std::initializer_list<Point> where) {
    for (const Point p : where) {
        drop(cr, p.x, p.y, 9.0);
        fillStroke(cr, rgb(0x9fd8ff), rgb(0x3c87c0), 1.2);
    }
}

// Shared by carp and fatherCarp. It covers the layers behind and on the body and ignores the front
// one, which leaves that free for fatherCarp to add to. Fins and tail are tints of f.body, so
// carps of different colours can use the same code.
void carpBody(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        // The streamer's forked tail and the two small fins.
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx, 98.0}, {kCx + side * 26.0, 120.0}, {kCx + side * 8.0, 110.0}});
            fillStroke(cr, lighten(f.body, 0.15), f.line, 2.0);
            ellipse(cr, kCx + side * 33.0, 90.0, 8.0, 5.0);
            fillStroke(cr, lighten(f.body, 0.3), f.line, 2.0);
        }
    } else if (layer == Layer::OnBody) {
        for (int row = 0; row < 4; ++row) {
            const double y = 74.0 + row * 10.0;
            for (int i = -3; i <= 3; ++i) {
                // Odd rows shift by 5.5, half of the 11 unit spacing, so each scale hangs below
                // the gap between two scales of the row above. Row 0 puts its middle scale at kCx,
                // row 1 at kCx + 5.5.
                const double x = kCx + i * 11.0 + (row % 2) * 5.5;
                // Starting a new sub-path keeps cairo_arc from drawing a line from the previous
                // point to the start of this arc. The angles 0.1 to 0.9 pi trace the lower part of
                // the circle, since y grows downwards.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 6.5, 0.1 * kPi, 0.9 * kPi);
                stroke(cr, rgb(0xffffff, 0.55), 2.0);
            }
        }
        // The white disc is 5 units larger than the eye radius and is painted after the scales, so
        // that none of them run through the area around the eye.
        circle(cr, kEye.x, kEye.y, kEyeR + 5.0);
        fillStroke(cr, kWhite, f.line, 2.0);
        ellipse(cr, kCx, 36.0, 20.0, 4.0);
        fill(cr, rgb(0xffffff, 0.5));
    }
}

// The pale face patch that both dolls start their body layer with. It reaches from y 34 to y 82,
// which is where their collars begin, so a change of size here means moving the collars as well.
void robeFace(const Flea& f) {
    ellipse(f.cr, kCx, 58.0, 27.0, 24.0);
    fill(f.cr, rgb(0xfff6ee));
}

// Splits the outfit over all three layers: twig arms behind, scarf band and buttons on the body,
// and the hanging scarf end, hat and carrot nose in front. The final else takes every layer that
// is not Behind or OnBody.
void snowman(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour twig = rgb(0x7a4a24);
    if (layer == Layer::Behind) {
        for (const double side : {-1.0, 1.0}) {
            line(cr, {kCx + side * 26.0, 78.0}, {kCx + side * 52.0, 62.0}, twig, 3.0);
            line(cr, {kCx + side * 44.0, 67.0}, {kCx + side * 48.0, 56.0}, twig, 2.4);
        }
    } else if (layer == Layer::OnBody) {
        // The band runs the whole way from x 0 to 120 and sets no clip here, so any trimming to
        // the body's outline must already be in force when this layer is painted.
        cairo_rectangle(cr, 0.0, 84.0, 120.0, 9.0);
        fill(cr, rgb(0xe23a3a));
        for (int i = 0; i < 6; ++i) {
            line(cr, {28.0 + i * 12.0, 84.0}, {28.0 + i * 12.0, 93.0}, rgb(0x3aa04a), 3.0);
        }
        for (const double y : {100.0, 106.0}) {
            circle(cr, kCx, y, 2.2);
            fill(cr, kDarkInk);
        }
    } else {
        polygon(cr, {{62.0, 88.0}, {72.0, 88.0}, {74.0, 104.0}, {64.0, 102.0}});
        fillStroke(cr, rgb(0xe23a3a), rgb(0x8a1a1a), 1.8);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 36.0, 42.0);
        // Both control points lie at y 14, but the curve itself only rises to y 21 at its middle:
        // (42 + 3 * 14 + 3 * 14 + 42) / 8. The pompom, centred at y 14 with radius 7, therefore
        // rests exactly on the crown.
        cairo_curve_to(cr, 36.0, 14.0, 84.0, 14.0, 84.0, 42.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xe23a3a), rgb(0x8a1a1a), 2.2);
        for (int i = 0; i < 4; ++i) {
            // The distance from 1.5 makes the ribs follow the dome: their tops lie at y 26.5,
            // 23.5, 23.5 and 26.5, so the outer two start lower. They end at y 38, where the brim
            // painted next covers them.
            line(cr, {46.0 + i * 9.0, 22.0 + std::abs(i - 1.5) * 3.0}, {46.0 + i * 9.0, 38.0},
                 rgb(0xb8262a), 2.0);
        }
        roundedRect(cr, 33.0, 36.0, 54.0, 10.0, 5.0);
        fillStroke(cr, kWhite, rgb(0xa8b0c0), 1.8);
        circle(cr, kCx, 14.0, 7.0);
        fillStroke(cr, kWhite, rgb(0xa8b0c0), 1.8);
        polygon(cr, {{60.0, 66.0}, {78.0, 70.0}, {60.0, 72.0}});
        fillStroke(cr, rgb(0xff9a2a), rgb(0xb05a10), 1.6);
    }
}

// Everything is drawn in front. The board needs a tilted coordinate system of its own, while the
// snow spray and the goggles use the flea's upright coordinates.
void snowboard(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Front) {
        SavedState state(cr);
        {
            SavedState board(cr);
            cairo_translate(cr, kCx, 118.0);
            cairo_rotate(cr, radians(-6.0));
            roundedRect(cr, -58.0, -6.0, 116.0, 12.0, 6.0);
            fillStroke(cr, rgb(0x7a4ae0), rgb(0x3a1a80), 2.0);
            cairo_rectangle(cr, -30.0, -6.0, 14.0, 12.0);
            fill(cr, rgb(0xffa02a));
            cairo_rectangle(cr, 16.0, -6.0, 14.0, 12.0);
            fill(cr, rgb(0xffa02a));
        }
        for (const Point p : {Point{6.0, 104.0}, Point{12.0, 96.0}, Point{2.0, 92.0}, Point{16.0, 108.0}}) {
            circle(cr, p.x, p.y, 2.6);
            fill(cr, kWhite);
        }
        // The strap goes first so that the frame and lens of the goggles are painted over its
        // middle.
        line(cr, {kCx - 31.0, 50.0}, {kCx + 31.0, 50.0}, rgb(0x2b2233), 5.0);
        roundedRect(cr, kEye.x - 17.0, kEye.y - 13.0, 34.0, 24.0, 9.0);
        fillStroke(cr, rgb(0xff8a3a, 0.5), rgb(0x2b2233), 3.0);
        line(cr, {kEye.x - 10.0, kEye.y + 6.0}, {kEye.x + 2.0, kEye.y - 8.0}, rgb(0xffffff, 0.7), 2.6);
    }
}

// The upper cake takes f.body and f.line, so it matches the flea below it whatever the palette.
// The cake spans y 19 to 41 and the fruit y 4 to 22, an overlap of 3 that makes the fruit sit on
// the cake and not float.
void riceCake(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        ellipse(cr, 41.0, 73.0, 7.0, 4.4);
        fill(cr, kBlush);
        ellipse(cr, 79.0, 73.0, 7.0, 4.4);
        fill(cr, kBlush);
    } else if (layer == Layer::Front) {
        ellipse(cr, kCx, 30.0, 25.0, 11.0);
        fillStroke(cr, f.body, f.line, 2.4);
        ellipse(cr, kCx - 6.0, 26.0, 10.0, 3.0);
        fill(cr, rgb(0xffffff, 0.9));
        circle(cr, kCx, 13.0, 9.0);
        fillStroke(cr, rgb(0xff9a1a), rgb(0xb85a00), 2.0);
        polygon(cr, {{kCx, 5.0}, {kCx + 10.0, 0.0}, {kCx + 6.0, 8.0}});
        fillStroke(cr, rgb(0x4cae3a), rgb(0x23661a), 1.4);
    }
}

// The mask replaces the face, so it has to draw eyes of its own and react to the expression
// itself. The curls on the body are independent of the expression.
void lionDance(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        for (const Point p :
             {Point{40.0, 88.0}, Point{70.0, 98.0}, Point{86.0, 80.0}, Point{52.0, 104.0}}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y, 6.0, 0.0, 1.6 * kPi);
            // Continues the same stroke as a smaller arc running backwards. Cairo joins the end of
            // the first arc to the start of this one with a straight line, which closes the outer
            // curve into a spiral hook.
            cairo_arc_negative(cr, p.x + 1.5, p.y - 1.0, 3.0, 1.6 * kPi, 0.2 * kPi);
            stroke(cr, kWhite, 2.2);
        }
    } else if (layer == Layer::Front) {
        const Colour red = rgb(0xd8322c);
        // The ears come before the mask so that its edge covers their inner halves.
        for (const double side : {-1.0, 1.0}) {
            ellipse(cr, kCx + side * 30.0, 32.0, 8.0, 11.0);
            fillStroke(cr, red, darken(red, 0.5), 2.0);
        }
        roundedRect(cr, 28.0, 26.0, 64.0, 50.0, 18.0);
        fillStroke(cr, red, darken(red, 0.5), 2.6);
        for (const double side : {-1.0, 1.0}) {
            circle(cr, kCx + side * 13.0, 44.0, 8.0);
            fillStroke(cr, kGold, kGoldLine, 1.8);
            // A surprised flea gets pupils of radius 2 instead of 4 inside the same gold eye.
            circle(cr, kCx + side * 13.0, 44.0, f.expression == Expression::Surprised ? 2.0 : 4.0);
            fill(cr, kDarkInk);
            curve(cr, {kCx + side * 4.0, 34.0}, {kCx + side * 10.0, 28.0}, {kCx + side * 20.0, 30.0},
                  {kCx + side * 24.0, 36.0}, kDarkInk, 3.0);
        }
        circle(cr, kCx, 54.0, 5.0);
        fillStroke(cr, kGold, kGoldLine, 1.6);
        roundedRect(cr, 38.0, 60.0, 44.0, 12.0, 4.0);
        fillStroke(cr, kWhite, darken(red, 0.5), 1.8);
        // Four lines split the 44 wide mouth into five teeth of 8.8, at x 46.8, 55.6, 64.4 and
        // 73.2. Indexes 0 and 5 are left out because they would fall on the mouth's own outline.
        for (int i = 1; i < 5; ++i) {
            line(cr, {38.0 + i * 8.8, 60.0}, {38.0 + i * 8.8, 72.0}, rgb(0xb0b0b0), 1.2);
        }
        line(cr, {38.0, 66.0}, {82.0, 66.0}, darken(red, 0.5), 1.6);
    }
}

// The ears and tail go behind, the muzzle onto the body and three tufts of hair in front. Ears,
// tail and hair use the flea's own colours, while the face tint is fixed.
void monkey(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour face = rgb(0xf6c7a8);
    if (layer == Layer::Behind) {
        for (const double side : {-1.0, 1.0}) {
            circle(cr, kCx + side * 33.0, 58.0, 10.0);
            fillStroke(cr, f.body, f.line, 2.2);
            circle(cr, kCx + side * 33.0, 58.0, 5.5);
            fill(cr, face);
        }
        // The same curve is stroked twice, first 6 wide in the line colour and then 3.4 wide in
        // the body colour, which leaves an outline of 1.3 on each side. Both calls need identical
        // points, so change them together.
        curve(cr, {84.0, 100.0}, {104.0, 110.0}, {112.0, 90.0}, {100.0, 84.0}, f.line, 6.0);
        curve(cr, {84.0, 100.0}, {104.0, 110.0}, {112.0, 90.0}, {100.0, 84.0}, f.body, 3.4);
    } else if (layer == Layer::OnBody) {
        // The two eye patches and the muzzle are collected into one path and filled by a single
        // call, so they come out as one shape with no outlines between them.
        circle(cr, 51.0, 57.0, 14.0);
        circle(cr, 69.0, 57.0, 14.0);
        ellipse(cr, kCx, 75.0, 19.0, 12.0);
        fill(cr, face);
    } else {
        for (int i = -1; i <= 1; ++i) {
            curve(cr, {kCx + i * 6.0, 35.0}, {kCx + i * 6.0 - 2.0, 29.0}, {kCx + i * 6.0 + 3.0, 27.0},
                  {kCx + i * 6.0 + 4.0, 24.0}, f.line, 2.2);
        }
    }
}

// Draws a heart split in two above the head, and always the sad mouth. Tears are added only for
// the calm expression.
void heartbreak(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer != Layer::Front) {
        return;
    }
    const Colour red = rgb(0xf0405a);
    for (const double side : {-1.0, 1.0}) {
        SavedState state(cr);
        // Each half moves 4 units outwards and leans 14 degrees away from the middle. The lower
        // tip at (0, 13) swings back to about 0.9 from kCx while the upper end at (0, -7) moves
        // out to about 5.7, so the crack opens towards the top.
        cairo_translate(cr, kCx + side * 4.0, 17.0);
        cairo_rotate(cr, radians(side * 14.0));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0.0, 13.0);
        if (side < 0.0) {
            // Only the outer curve is mirrored between the two branches. The zigzag through (-3,
            // -1) and (2, 4) is the same in both, so that the torn edges fit each other; mirroring
            // it as well would give edges that do not match.
            cairo_curve_to(cr, -18.0, 2.0, -16.0, -14.0, 0.0, -7.0);
            cairo_line_to(cr, -3.0, -1.0);
            cairo_line_to(cr, 2.0, 4.0);
        } else {
            cairo_curve_to(cr, 18.0, 2.0, 16.0, -14.0, 0.0, -7.0);
            cairo_line_to(cr, -3.0, -1.0);
            cairo_line_to(cr, 2.0, 4.0);
        }
        cairo_close_path(cr);
        fillStroke(cr, red, darken(red, 0.45), 2.0);
    }
    if (f.expression == Expression::Calm) {
        for (const Point p : {Point{70.0, 70.0}, Point{72.0, 82.0}}) {
            drop(cr, p.x, p.y, 9.0);
            fillStroke(cr, rgb(0xa8e2ff), rgb(0x3d8fc6), 1.2);
        }
    }
    sadMouth(f);
}

// The mask covers the face, so brows, eyes, cheeks and mouth are all painted again on top of it,
// after the hair.
void okameMask(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer != Layer::Front) {
        return;
    }
    ellipse(cr, kCx, 60.0, 26.0, 24.0);
    fillStroke(cr, rgb(0xfffaf4), rgb(0xb89a88), 2.2);
    {
        SavedState state(cr);
        // The outline is traced a second time to serve as a clip. The hair shape below has square
        // corners at x 30 and 90 that would stick out past the oval, and cairo_clip also empties
        // the path, so the hair starts from a clean one.
        ellipse(cr, kCx, 60.0, 26.0, 24.0);
        cairo_clip(cr);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 30.0, 36.0);
        // The two curves form the hairline, sagging over each side of the forehead and meeting in
        // a parting at (60, 38).
        cairo_curve_to(cr, 40.0, 48.0, 54.0, 46.0, 60.0, 38.0);
        cairo_curve_to(cr, 66.0, 46.0, 80.0, 48.0, 90.0, 36.0);
        cairo_line_to(cr, 90.0, 30.0);
        cairo_line_to(cr, 30.0, 30.0);
        cairo_close_path(cr);
        fill(cr, rgb(0x2b2233));
    }
    for (const double side : {-1.0, 1.0}) {
        ellipse(cr, kCx + side * 8.0, 47.5, 3.0, 1.8);
        fill(cr, kDarkInk);
        if (f.expression == Expression::Calm) {
            cairo_new_sub_path(cr);
            // Angles from 1.1 to 1.9 pi pass over the top of the circle, which gives a closed,
            // smiling eye. Any other expression gets an open round eye, placed 2 units higher.
            cairo_arc(cr, kCx + side * 10.0, 60.0, 5.0, kPi * 1.1, kPi * 1.9);
            stroke(cr, kDarkInk, 2.2);
        } else {
            circle(cr, kCx + side * 10.0, 58.0, 3.0);
            fill(cr, kDarkInk);
        }
        ellipse(cr, kCx + side * 17.0, 68.0, 5.5, 4.0);
        fill(cr, rgb(0xff6a7a, 0.65));
    }
    ellipse(cr, kCx, 72.0, 3.5, 2.5);
    fill(cr, rgb(0xe0303a));
}

// Scattered beans lie behind the flea and the whole mask is in front. Horns come first so that the
// mask hides their bases, then the mask, the curls along its top edge and last the features.
void oniMask(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour red = rgb(0xe04433);
    if (layer == Layer::Behind) {
        for (const Point p : {Point{10.0, 96.0}, Point{18.0, 108.0}, Point{104.0, 100.0},
                              Point{110.0, 88.0}, Point{96.0, 112.0}}) {
            ellipse(cr, p.x, p.y, 4.5, 3.6);
            fillStroke(cr, rgb(0xf2dca0), rgb(0xa08040), 1.2);
        }
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 10.0, 32.0}, {kCx + side * 24.0, 10.0}, {kCx + side * 24.0, 36.0}});
            fillStroke(cr, rgb(0xffe070), rgb(0xa07a10), 2.0);
        }
        roundedRect(cr, 32.0, 30.0, 56.0, 50.0, 20.0);
        fillStroke(cr, red, darken(red, 0.5), 2.4);
        for (int i = 0; i < 5; ++i) {
            circle(cr, 40.0 + i * 10.0, 32.0, 5.0);
            fill(cr, kDarkInk);
        }
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 4.0, 46.0}, {kCx + side * 20.0, 40.0}, {kCx + side * 20.0, 45.0}});
            fill(cr, kDarkInk);
            circle(cr, kCx + side * 12.0, 52.0, 5.5);
            fillStroke(cr, rgb(0xfff070), kDarkInk, 1.6);
            // The pupil shrinks from 2.4 to 1.4 on surprise, while the yellow of the eye keeps its
            // size.
            circle(cr, kCx + side * 12.0, 52.0, f.expression == Expression::Surprised ? 1.4 : 2.4);
            fill(cr, kDarkInk);
        }
        roundedRect(cr, 44.0, 64.0, 32.0, 9.0, 4.0);
        fillStroke(cr, rgb(0x6a1a1a), kDarkInk, 1.6);
        for (const double side : {-1.0, 1.0}) {
            // The fangs hang from the mouth's upper edge at y 64 and stop at y 70, inside the
            // mouth, which ends at y 73.
            polygon(cr, {{kCx + side * 12.0, 64.0}, {kCx + side * 7.0, 64.0}, {kCx + side * 9.5, 70.0}});
            fill(cr, kWhite);
        }
    }
}

// A ring of flames burns behind the flea, and in front come angry brows, a name card and a wrapped
// box held by a hand.
void obligation(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        cairo_new_sub_path(cr);
        // One closed outline runs from the lower left over the flame tips to the lower right, each
        // curve starting where the last one ended. Moving a tip thus changes the two curves that
        // share it. The closing line along y 90 joins the two feet.
        cairo_move_to(cr, 24.0, 90.0);
        cairo_curve_to(cr, 8.0, 70.0, 18.0, 50.0, 22.0, 34.0);
        cairo_curve_to(cr, 28.0, 44.0, 30.0, 40.0, 34.0, 20.0);
        cairo_curve_to(cr, 44.0, 30.0, 46.0, 18.0, 54.0, 4.0);
        cairo_curve_to(cr, 60.0, 18.0, 66.0, 20.0, 70.0, 8.0);
        cairo_curve_to(cr, 78.0, 22.0, 84.0, 26.0, 90.0, 16.0);
        cairo_curve_to(cr, 94.0, 34.0, 100.0, 40.0, 100.0, 30.0);
        cairo_curve_to(cr, 110.0, 52.0, 112.0, 72.0, 96.0, 90.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xff8a2a, 0.9), rgb(0xd8401a), 2.0);
    } else if (layer == Layer::Front) {
        line(cr, {47.0, 42.0}, {58.0, 46.0}, kDarkInk, 3.2);
        line(cr, {73.0, 42.0}, {62.0, 46.0}, kDarkInk, 3.2);
        roundedRect(cr, 40.0, 86.0, 40.0, 18.0, 3.0);
        fillStroke(cr, kWhite, rgb(0xa0a0a0), 1.6);
        TextStyle giri;
        giri.size = 13.0;
        giri.colour = rgb(0xd02a2a);
        // Both wordings are handed over with the flea's language. The anchor at y 95 is the middle
        // of the card, which spans y 86 to 104.
        drawText(cr, say(f.language, "義理", "Duty"), {kCx, 95.0}, giri);
        roundedRect(cr, 92.0, 72.0, 18.0, 18.0, 2.0);
        fillStroke(cr, rgb(0x8a5a3a), rgb(0x4a2a1a), 1.6);
        line(cr, {101.0, 72.0}, {101.0, 90.0}, rgb(0x4a2a1a), 1.2);
        line(cr, {92.0, 81.0}, {110.0, 81.0}, rgb(0x4a2a1a), 1.2);
        // The hand comes last so that it overlaps the box it is holding.
        hand(f, {94.0, 86.0}, 5.0);
    }
}

void chocolate(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        heart(cr, kCx, 95.0, 16.0);
        fillStroke(cr, rgb(0xff7aa8), rgb(0xc03a6a), 1.6);
        cairo_new_sub_path(cr);
        // The gleam is an arc from 200 to 240 degrees. With y growing downwards, 180 is the left
        // and 270 the top, so it lies on the upper left of the body, 27 units from its centre.
        cairo_arc(cr, kCx, kCy, 27.0, radians(200.0), radians(240.0));
        stroke(cr, rgb(0xffffff, 0.5), 3.0);
    } else if (layer == Layer::Front) {
        ribbonBow(cr, kCx, 33.0, 12.0, rgb(0xff6aa0));
        heart(cr, kEye.x + 4.0, kEye.y - 4.0, 6.0);
        fill(cr, rgb(0xffb8d0));
        for (const Point p : {Point{18.0, 30.0}, Point{102.0, 22.0}, Point{106.0, 60.0}}) {
            heart(cr, p.x, p.y, 9.0);
            fill(cr, rgb(0xff8ab8, 0.9));
        }
        curve(cr, {20.0, 60.0}, {14.0, 54.0}, {24.0, 48.0}, {18.0, 42.0}, rgb(0xff8ab8, 0.8), 2.0);
    }
}

// The cap's band is drawn before the board so that the board covers its upper part. The tassel
// then runs from the board's centre at (60, 22) over the right corner and ends in a ball.
void graduate(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Front) {
        roundedRect(cr, 44.0, 26.0, 32.0, 12.0, 3.0);
        fillStroke(cr, kDarkInk, kDarkInk, 1.0);
        polygon(cr, {{26.0, 22.0}, {60.0, 10.0}, {94.0, 22.0}, {60.0, 34.0}});
        fillStroke(cr, rgb(0x2b2233), rgb(0x000000), 1.8);
        line(cr, {60.0, 22.0}, {90.0, 26.0}, kGold, 2.0);
        line(cr, {90.0, 26.0}, {92.0, 42.0}, kGold, 2.4);
        circle(cr, 92.0, 44.0, 3.0);
        fill(cr, kGold);
        // From here to the end of the branch everything is in the diploma's own tilted space, with
        // the origin at its centre. Parts meant for upright coordinates have to go above this
        // line.
        SavedState state(cr);
        cairo_translate(cr, 100.0, 84.0);
        cairo_rotate(cr, radians(-35.0));
        roundedRect(cr, -16.0, -5.0, 32.0, 10.0, 5.0);
        fillStroke(cr, rgb(0xfffaf0), rgb(0xa0987a), 1.8);
        cairo_rectangle(cr, -2.0, -5.0, 4.0, 10.0);
        fill(cr, rgb(0xe0303a));
    }
}

// The collar is a green chevron with a white triangle inside it. Their inner points lie at y 96
// and y 92, so a strip of the robe shows between them.
void emperorDoll(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        robeFace(f);
        polygon(cr, {{44.0, 82.0}, {60.0, 96.0}, {76.0, 82.0}, {80.0, 86.0}, {60.0, 102.0}, {40.0, 86.0}});
        fill(cr, rgb(0x4cae6a));
        polygon(cr, {{48.0, 82.0}, {60.0, 92.0}, {72.0, 82.0}});
        fill(cr, kWhite);
    } else if (layer == Layer::Front) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 48.0, 38.0);
        cairo_curve_to(cr, 46.0, 24.0, 50.0, 6.0, 62.0, 4.0);
        cairo_curve_to(cr, 72.0, 6.0, 74.0, 22.0, 72.0, 38.0);
        cairo_close_path(cr);
        fillStroke(cr, kDarkInk, rgb(0x000000), 1.6);
        line(cr, {70.0, 10.0}, {84.0, 2.0}, kDarkInk, 3.0);
        SavedState state(cr);
        cairo_translate(cr, 98.0, 80.0);
        cairo_rotate(cr, radians(15.0));
        roundedRect(cr, -3.5, -18.0, 7.0, 30.0, 3.0);
        fillStroke(cr, rgb(0xe8c890), rgb(0x8a6a3a), 1.6);
    }
}

// The long hair hangs behind, the face, fringe and layered collars lie on the body, and the crown
// and fan are in front.
void empressDoll(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        for (const double side : {-1.0, 1.0}) {
            SavedState state(cr);
            cairo_translate(cr, kCx, 0.0);
            // Scaling x by -1 mirrors the hair around kCx, so only one lock is described. It has
            // to follow the translation: point x 14 then lands at kCx + 14 on one side and kCx -
            // 14 on the other.
            cairo_scale(cr, side, 1.0);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 14.0, 34.0);
            cairo_curve_to(cr, 34.0, 32.0, 40.0, 50.0, 38.0, 70.0);
            cairo_curve_to(cr, 37.0, 84.0, 40.0, 94.0, 36.0, 100.0);
            cairo_curve_to(cr, 30.0, 96.0, 28.0, 86.0, 28.0, 70.0);
            cairo_close_path(cr);
            fillStroke(cr, kDarkInk, rgb(0x000000), 1.4);
        }
    } else if (layer == Layer::OnBody) {
        robeFace(f);
        // Painted over the face patch, this bar hides the patch's top at y 34 and forms the fringe
        // down to y 38.
        cairo_rectangle(cr, 0.0, 24.0, 120.0, 14.0);
        fill(cr, kDarkInk);
        const Colour layers[] = {rgb(0x4cae6a), rgb(0xffd23a), rgb(0xf7f0ff)};
        for (int i = 0; i < 3; ++i) {
            // Every collar is drawn 4 units further in and higher than the one before. The outer
            // points lie at y 106, 102 and 98 and the inner ones at y 100, 96 and 92, so each
            // collar covers 2 units of the previous one and no gap opens.
            const double o = i * 4.0;
            polygon(cr, {{40.0 + o, 82.0},
                         {60.0, 100.0 - o},
                         {80.0 - o, 82.0},
                         {84.0 - o, 86.0},
                         {60.0, 106.0 - o},
                         {36.0 + o, 86.0}});
            fill(cr, layers[i]);
        }
    } else {
        polygon(cr, {{44.0, 36.0},
                     {48.0, 24.0},
                     {54.0, 30.0},
                     {60.0, 20.0},
                     {66.0, 30.0},
                     {72.0, 24.0},
                     {76.0, 36.0}});
        fillStroke(cr, kGold, kGoldLine, 1.8);
        for (const double x : {46.0, 74.0}) {
            line(cr, {x, 36.0}, {x, 46.0}, kGold, 1.6);
            circle(cr, x, 47.0, 2.0);
            fill(cr, rgb(0xe0303a));
        }
        SavedState state(cr);
        cairo_translate(cr, 100.0, 80.0);
        cairo_new_sub_path(cr);
        // Setting the current point at the fan's pivot makes cairo_arc draw the first straight
        // edge from there, and cairo_close_path adds the second. The result is a wedge of 80
        // degrees that points upwards.
        cairo_move_to(cr, 0.0, 8.0);
        cairo_arc(cr, 0.0, 8.0, 18.0, radians(-130.0), radians(-50.0));
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xfff0f4), rgb(0xc06a80), 1.6);
        // The wedge runs from -130 to -50 degrees, so these three ribs divide it into four parts
        // of 20 degrees. The middle one, at -90, ends straight above the pivot at (0, -10).
        for (const double a : {-110.0, -90.0, -70.0}) {
            line(cr, {0.0, 8.0}, {18.0 * std::cos(radians(a)), 8.0 + 18.0 * std::sin(radians(a))},
                 rgb(0xc06a80), 1.0);
        }
        curve(cr, {-10.0, -4.0}, {-14.0, 6.0}, {-8.0, 14.0}, {-12.0, 22.0}, rgb(0xff6a8a), 1.6);
    }
}

void plum(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        curve(cr, {2.0, 30.0}, {14.0, 26.0}, {20.0, 32.0}, {30.0, 30.0}, rgb(0x6a3a24), 3.0);
    } else if (layer == Layer::Front) {
        blossom(cr, 72.0, 30.0, 20.0, rgb(0xfff0f4), false);
        blossom(cr, 30.0, 30.0, 15.0, rgb(0xff5a7a), false);
        blossom(cr, 82.0, 94.0, 14.0, rgb(0xfff0f4), false);
        blossom(cr, 40.0, 98.0, 11.0, rgb(0xff5a7a), false);
    }
}

// The dots form a staggered grid on the body; the bow and a wrapped sweet go in front.
void whiteDay(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                const double x = 34.0 + col * 13.0 + (row % 2) * 6.5;
                const double y = 40.0 + row * 16.0;
                // Leaves out the dots whose centre is less than 16 units from the eye's centre
                // both across and down, which keeps a square area around the eye free.
                if (std::abs(x - kEye.x) < 16.0 && std::abs(y - kEye.y) < 16.0) {
                    continue;
                }
                circle(cr, x, y, 2.6);
                fill(cr, rgb(0x9fd0ff));
            }
        }
    } else if (layer == Layer::Front) {
        ribbonBow(cr, kCx, 33.0, 12.0, rgb(0x5aa8f0));
        SavedState state(cr);
        cairo_translate(cr, 100.0, 86.0);
        cairo_rotate(cr, radians(-20.0));
        polygon(cr, {{-8.0, 0.0}, {-16.0, -6.0}, {-16.0, 6.0}});
        fillStroke(cr, rgb(0xffd0e0), rgb(0xc06a90), 1.4);
        polygon(cr, {{8.0, 0.0}, {16.0, -6.0}, {16.0, 6.0}});
        fillStroke(cr, rgb(0xffd0e0), rgb(0xc06a90), 1.4);
        // The sweet is painted after its wrapper ends because it reaches 9 units out and so covers
        // their tips at 8.
        ellipse(cr, 0.0, 0.0, 9.0, 7.0);
        fillStroke(cr, rgb(0xff9ac0), rgb(0xc06a90), 1.6);
        line(cr, {-4.0, -5.0}, {2.0, 5.0}, rgb(0xffffff, 0.8), 1.6);
    }
}

void youngLeaf(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer != Layer::Front) {
        return;
    }
    curve(cr, {60.0, 34.0}, {58.0, 26.0}, {62.0, 20.0}, {60.0, 14.0}, rgb(0x3a8a2a), 3.0);
    for (const double side : {-1.0, 1.0}) {
        SavedState state(cr);
        cairo_translate(cr, kCx + side * 11.0, 12.0);
        // The sign of side makes both leaves rise outwards. The inner end of the right leaf, 12
        // units from its centre, swings down to about (kCx + 0.1, 17), so it meets the stem just
        // below its top; the left leaf mirrors this.
        cairo_rotate(cr, radians(side * -25.0));
        ellipse(cr, 0.0, 0.0, 12.0, 6.5);
        fillStroke(cr, rgb(0x6cd04a), rgb(0x2f7a24), 2.0);
        line(cr, {-9.0 * side, 0.0}, {9.0 * side, 0.0}, rgb(0x2f7a24, 0.7), 1.2);
    }
}

// Suit, tie and hair lie on the body. The hair is an area from y 0 down to a fringe with a notch
// at x 50 to 54, and it sets no clip of its own.
void newRecruit(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        suit(f, rgb(0x2a3a70));
        necktie(cr, 82.0, rgb(0xe0303a));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0.0, 46.0);
        cairo_curve_to(cr, 30.0, 42.0, 46.0, 38.0, 50.0, 30.0);
        cairo_line_to(cr, 54.0, 40.0);
        cairo_curve_to(cr, 70.0, 38.0, 90.0, 40.0, 120.0, 48.0);
        cairo_line_to(cr, 120.0, 0.0);
        cairo_line_to(cr, 0.0, 0.0);
        cairo_close_path(cr);
        fill(cr, rgb(0x3a2a24));
    } else if (layer == Layer::Front) {
        // The glint in the eye belongs to the calm face only; the two sparkles beside the head are
        // always drawn.
        if (f.expression == Expression::Calm) {
            sparkle(cr, kEye.x + 4.0, kEye.y - 4.0, 9.0, kWhite);
        }
        sparkle(cr, 16.0, 30.0, 14.0, rgb(0xffe45a));
        sparkle(cr, 104.0, 36.0, 12.0, rgb(0xffe45a));
        roundedRect(cr, 92.0, 86.0, 22.0, 16.0, 3.0);
        fillStroke(cr, rgb(0x8a5a30), rgb(0x4a2a10), 1.8);
        line(cr, {99.0, 86.0}, {99.0, 82.0}, rgb(0x4a2a10), 2.0);
        line(cr, {107.0, 86.0}, {107.0, 82.0}, rgb(0x4a2a10), 2.0);
        line(cr, {99.0, 82.0}, {107.0, 82.0}, rgb(0x4a2a10), 2.0);
        hand(f, {96.0, 84.0}, 5.0);
    }
}

void threeColours(const Flea& f, Layer layer) {
    if (layer != Layer::Behind) {
        return;
    }
    // The wider dark line and the narrower light one on top give a stick with an outline of 1 unit
    // on each side. The small fleas follow it, spaced 36 apart, so the stick appears to run
    // through them.
    line(f.cr, {kCx, 2.0}, {kCx, 118.0}, rgb(0xc8a070), 4.0);
    line(f.cr, {kCx, 2.0}, {kCx, 118.0}, rgb(0xf0d8a8), 2.0);
    miniFlea(f, {kCx, 24.0}, 0.5, rgb(0xffb3c8));
    miniFlea(f, {kCx, 60.0}, 0.5, rgb(0xfffaf2));
    miniFlea(f, {kCx, 96.0}, 0.5, rgb(0xa8dc8a));
}

void cherry(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Front) {
        scallopedPetals(cr, {72.0, 30.0}, 22.0, rgb(0xffc2d8));
        for (const Point p :
             {Point{16.0, 24.0}, Point{106.0, 54.0}, Point{12.0, 74.0}, Point{100.0, 16.0}}) {
            SavedState state(cr);
            cairo_translate(cr, p.x, p.y);
            // Turning each petal by three times its x in degrees makes them look scattered yet
            // come out the same on every run: x 16 gives 48 degrees and x 100 gives 300.
            cairo_rotate(cr, radians(p.x * 3.0));
            ellipse(cr, 0.0, 0.0, 4.5, 3.0);
            fillStroke(cr, rgb(0xffc2d8), rgb(0xd06a8a), 1.0);
        }
        line(cr, {96.0, 96.0}, {110.0, 62.0}, rgb(0xc8a070), 2.6);
        const Colour balls[] = {rgb(0xffa8c4), rgb(0xfffaf2), rgb(0x9ad47a)};
        for (int i = 0; i < 3; ++i) {
            // The steps of -4.2 across and 9 down follow the slope of the stick drawn above. At y
            // 68 the stick is at about x 107.5, which is where the first ball is centred.
            circle(cr, 107.5 - i * 4.2, 68.0 + i * 9.0, 5.2);
            fillStroke(cr, balls[i], rgb(0x8a6a5a), 1.4);
        }
        hand(f, {97.0, 92.0}, 5.0);
    }
}

void easter(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        const Colour bands[] = {rgb(0xff7ab0), rgb(0x5ab8f0), rgb(0x8ad85a)};
        for (int b = 0; b < 3; ++b) {
            // The extra 28 after the first band jumps over the face. The bands lie at y 38, 77 and
            // 88, where an even spacing of 11 would have put the second at y 49.
            const double y = 38.0 + b * 11.0 + (b > 0 ? 28.0 : 0.0);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 20.0, y);
            for (int i = 0; i < 10; ++i) {
                cairo_line_to(cr, 24.0 + i * 8.0, y + ((i % 2 == 0) ? -4.0 : 4.0));
            }
            stroke(cr, bands[b], 3.4);
        }
        for (const Point p :
             {Point{40.0, 60.0}, Point{80.0, 62.0}, Point{50.0, 102.0}, Point{72.0, 102.0}}) {
            circle(cr, p.x, p.y, 2.6);
            fill(cr, rgb(0xb07ae0));
        }
    } else if (layer == Layer::Front) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 24.0, 92.0);
        // The cracked rim alternates between y 86 and y 94 from x 28 to 92. The curve after it
        // goes back to the starting point at (24, 92) and forms the bowl of the shell.
        for (int i = 0; i < 9; ++i) {
            cairo_line_to(cr, 28.0 + i * 8.0, 92.0 + ((i % 2 == 0) ? -6.0 : 2.0));
        }
        cairo_line_to(cr, 96.0, 92.0);
        cairo_curve_to(cr, 96.0, 120.0, 24.0, 120.0, 24.0, 92.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xfffcf2), rgb(0xb0a080), 2.0);
    }
}

// The sword stands behind the flea and the folded helmet in front. The hand is in front too, at
// (96, 82), close to the lower end of the sword at about (95, 83), so the flea seems to grip it.
// Move the two together.
void paperWarrior(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour paper = rgb(0xe4e4dc);
    const Colour paperLine = rgb(0x7a7a70);
    if (layer == Layer::Behind) {
        SavedState state(cr);
        cairo_translate(cr, 100.0, 70.0);
        cairo_rotate(cr, radians(20.0));
        roundedRect(cr, -5.0, -44.0, 10.0, 58.0, 4.0);
        fillStroke(cr, paper, paperLine, 1.8);
        for (int i = 0; i < 6; ++i) {
            line(cr, {-3.0, -38.0 + i * 8.0}, {3.0, -36.0 + i * 8.0}, rgb(0x9a9a90), 1.0);
        }
    } else if (layer == Layer::Front) {
        polygon(cr, {{22.0, 42.0}, {60.0, 0.0}, {98.0, 42.0}});
        fillStroke(cr, paper, paperLine, 2.0);
        for (int i = 0; i < 5; ++i) {
            const double y = 14.0 + i * 6.0;
            // The half width grows by 0.75 per unit of y, slower than the helmet's edge, so the
            // creases stay inside it: at y 14 the crease reaches 7.5 from the middle and the edge
            // about 12.7.
            line(cr, {60.0 - (y - 4.0) * 0.75, y}, {60.0 + (y - 4.0) * 0.75, y}, rgb(0x9a9a90, 0.8), 1.2);
        }
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 6.0, 36.0}, {kCx + side * 30.0, 16.0}, {kCx + side * 22.0, 38.0}});
            fillStroke(cr, lighten(paper, 0.3), paperLine, 1.8);
        }
        polygon(cr, {{22.0, 42.0}, {98.0, 42.0}, {92.0, 48.0}, {28.0, 48.0}});
        fillStroke(cr, lighten(paper, 0.2), paperLine, 1.8);
        hand(f, {96.0, 82.0}, 5.5);
    }
}

void oakLeaf(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour leaf = rgb(0x6aa044);
    const Colour vein = rgb(0x3a6a24);
    // A big oak leaf wrapped around the rice cake from behind, its near half folded over the front.
    auto leafPath = [cr](double lengthHalf, double widthHalf) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -lengthHalf, 0.0);
        for (int i = 0; i < 5; ++i) {
            const double x0 = -lengthHalf + i * (2.0 * lengthHalf / 5.0);
            const double x1 = x0 + 2.0 * lengthHalf / 5.0;
            // The sine makes lobes small at the ends and widest in the middle. With a half width
            // of 44, the five bulges are about 13.6, 35.6, 44, 35.6 and 13.6. Each lobe ends at
            // 0.85 of its bulge, which makes the notches.
            const double bulge = widthHalf * std::sin(kPi * (i + 0.5) / 5.0);
            cairo_curve_to(cr, x0 + 3.0, -bulge - 4.0, x1 - 3.0, -bulge - 4.0, x1, -bulge * 0.85);
        }
        // With both control points on the end point this curve is a straight line to the leaf's
        // tip, where the outline changes from the upper edge to the lower.
        cairo_curve_to(cr, lengthHalf, 0.0, lengthHalf, 0.0, lengthHalf, 0.0);
        for (int i = 4; i >= 0; --i) {
            // The way back runs from right to left, so x0 is now the right end of the lobe and x1
            // the left. After the last lobe cairo_close_path draws the short edge back to the stem
            // end.
            const double x1 = -lengthHalf + i * (2.0 * lengthHalf / 5.0);
            const double x0 = x1 + 2.0 * lengthHalf / 5.0;
            const double bulge = widthHalf * std::sin(kPi * (i + 0.5) / 5.0);
            cairo_curve_to(cr, x0 - 3.0, bulge + 4.0, x1 + 3.0, bulge + 4.0, x1, bulge * 0.85);
        }
        cairo_close_path(cr);
    };
    if (layer == Layer::Behind) {
        SavedState state(cr);
        cairo_translate(cr, kCx + 4.0, kCy - 2.0);
        cairo_rotate(cr, radians(-62.0));
        leafPath(56.0, 44.0);
        fillStroke(cr, leaf, vein, 2.2);
        line(cr, {-54.0, 0.0}, {54.0, 0.0}, vein, 1.8);
    } else if (layer == Layer::Front) {
        {
            // The path is built under a transform that halves its height, and the block ends
            // before it is painted. Cairo keeps path points across a restore, so the leaf stays
            // flat while its outline keeps an even width instead of being squashed too.
            SavedState shape(cr);
            cairo_translate(cr, 34.0, 100.0);
            cairo_rotate(cr, radians(-30.0));
            cairo_scale(cr, 1.0, 0.5);
            leafPath(30.0, 30.0);
        }
        fillStroke(cr, lighten(leaf, 0.12), vein, 2.2);
        SavedState veins(cr);
        // The position and angle are repeated, but not the scaling, so that the vein lines are
        // also of even width.
        cairo_translate(cr, 34.0, 100.0);
        cairo_rotate(cr, radians(-30.0));
        for (int i = -1; i <= 1; ++i) {
            line(cr, {i * 11.0, 0.0}, {i * 11.0 + 7.0, -7.0}, withAlpha(vein, 0.7), 1.3);
            line(cr, {i * 11.0, 0.0}, {i * 11.0 + 7.0, 7.0}, withAlpha(vein, 0.7), 1.3);
        }
        line(cr, {-28.0, 0.0}, {28.0, 0.0}, vein, 1.6);
    }
}

void carp(const Flea& f, Layer layer) {
    carpBody(f, layer);
}

// Adds whiskers to the common carp. Each ends at kCx + side * 30, and the small ring, centred at
// 26.5 with radius 3.5, just touches that x, so the whisker seems to curl up at its tip.
void fatherCarp(const Flea& f, Layer layer) {
    carpBody(f, layer);
    if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            curve(f.cr, {kCx + side * 6.0, 74.0}, {kCx + side * 22.0, 71.0}, {kCx + side * 34.0, 84.0},
                  {kCx + side * 30.0, 98.0}, rgb(0xf0e0b0), 2.8);
            circle(f.cr, kCx + side * 26.5, 99.0, 3.5);
            stroke(f.cr, rgb(0xf0e0b0), 2.2);
        }
    }
}

void teruTeru(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        line(cr, {kCx, 0.0}, {kCx, 36.0}, rgb(0x8a7a6a), 1.8);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 40.0, 80.0);
        cairo_curve_to(cr, 30.0, 92.0, 16.0, 104.0, 14.0, 116.0);
        // Six scallops of 15.3 carry the hem from x 14 to 105.8. Each control point is at y 110
        // and each joint at y 116, so the cloth arches up between the points.
        for (int i = 0; i < 6; ++i) {
            const double x = 14.0 + (i + 1) * 15.3;
            cairo_curve_to(cr, x - 10.0, 110.0, x - 5.0, 110.0, x, 116.0);
        }
        cairo_curve_to(cr, 104.0, 104.0, 90.0, 92.0, 80.0, 80.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xfafafa), rgb(0xa8b0bc), 2.2);
    } else if (layer == Layer::Front) {
        curve(cr, {36.0, 86.0}, {48.0, 92.0}, {72.0, 92.0}, {84.0, 86.0}, rgb(0xe0303a), 4.0);
        ribbonBow(cr, 74.0, 90.0, 7.0, rgb(0xe0303a));
    }
}

void raincoat(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 62.0, 23.0, 21.0);
        // The rim, seam and buttons are shades of f.body, so they follow the colour of the coat.
        // The face opening is a fixed pale tone.
        fillStroke(cr, rgb(0xfff3dc), darken(f.body, 0.35), 2.6);
        line(cr, {kCx, 84.0}, {kCx, 107.0}, darken(f.body, 0.3), 2.0);
        for (const double y : {92.0, 101.0}) {
            circle(cr, kCx + 5.0, y, 2.6);
            fill(cr, darken(f.body, 0.35));
        }
    } else if (layer == Layer::Front) {
        raindrops(cr, {{12.0, 30.0}, {104.0, 20.0}, {108.0, 70.0}, {14.0, 78.0}});
        for (const double side : {-1.0, 1.0}) {
            // Subtracting 7, half the boot's width, centres each boot 12 units from the middle.
            roundedRect(cr, kCx + side * 12.0 - 7.0, 104.0, 14.0, 12.0, 3.0);
            fillStroke(cr, rgb(0x3a8ae0), rgb(0x1a4a90), 1.8);
        }
    }
}

void umbrella(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        raindrops(cr, {{2.0, 40.0}, {118.0, 46.0}, {6.0, 84.0}, {114.0, 96.0}});
    } else if (layer == Layer::Front) {
        // The shaft is painted before the canopy, which hides its upper end. The half circle below
        // adds the hook, and the hand lies on the shaft: at y 78 the shaft is about 22.6 right of
        // kCx.
        line(cr, {kCx + 4.0, 0.0}, {kCx + 24.0, 84.0}, rgb(0x5a4a3a), 2.6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, kCx + 27.0, 84.0, 4.0, 0.0, kPi);
        stroke(cr, rgb(0x5a4a3a), 2.6);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 6.0, 20.0);
        cairo_curve_to(cr, 14.0, -18.0, 110.0, -18.0, 118.0, 20.0);
        for (int i = 0; i < 4; ++i) {
            // Four scallops of 28 lead back from x 118 to 6, exactly where the outline began. They
            // meet at x 90, 62 and 34, and the ribs below end at the same three values, so change
            // the two loops together.
            const double x0 = 118.0 - i * 28.0;
            cairo_curve_to(cr, x0 - 6.0, 14.0, x0 - 22.0, 14.0, x0 - 28.0, 20.0);
        }
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xb07ae0), rgb(0x5a2aa0), 2.2);
        for (const double x : {34.0, 62.0, 90.0}) {
            curve(cr, {kCx + 2.0, -4.0}, {x - 2.0, 2.0}, {x, 10.0}, {x, 18.0}, rgb(0x5a2aa0, 0.7), 1.6);
        }
        hand(f, {kCx + 22.0, 78.0}, 5.5);
    }
}

void snail(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        circle(cr, 92.0, 72.0, 27.0);
        fillStroke(cr, rgb(0xd88a44), rgb(0x7a4010), 2.6);
        cairo_new_sub_path(cr);
        for (int i = 0; i <= 60; ++i) {
            const double t = i / 60.0;
            // The angle runs to 3.2 pi, a little over one and a half turns, while the radius falls
            // evenly from 23 to 0. The line thus begins at (115, 72), 4 units inside the shell's
            // edge, and ends in its centre.
            const double a = t * 3.2 * kPi;
            const double r = 23.0 * (1.0 - t);
            const double x = 92.0 + r * std::cos(a);
            const double y = 72.0 + r * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        stroke(cr, rgb(0x7a4010), 2.4);
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            // Each stalk is a thick line under a thin one of the body colour. The ball follows so
            // that it covers the stalk's upper end.
            line(cr, {kCx + side * 8.0, 36.0}, {kCx + side * 16.0, 14.0}, f.line, 3.6);
            line(cr, {kCx + side * 8.0, 36.0}, {kCx + side * 16.0, 14.0}, f.body, 1.8);
            circle(cr, kCx + side * 16.0, 12.0, 4.0);
            fillStroke(cr, f.body, f.line, 1.8);
        }
    }
}

// The pale belly is on the body, while the raised eyes, webbed hands and wide mouth are in front.
// Both the eyes and the mouth react to the expression here.
void frog(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 100.0, 24.0, 16.0);
        fill(cr, rgb(0xe8f4b0));
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            circle(cr, kCx + side * 18.0, 33.0, 11.0);
            fillStroke(cr, f.body, f.line, 2.4);
            circle(cr, kCx + side * 18.0, 32.0, 7.0);
            fill(cr, kWhite);
            circle(cr, kCx + side * 18.0, 32.0, f.expression == Expression::Surprised ? 2.0 : 3.6);
            fill(cr, kDarkInk);
            const Point palm = {kCx + side * 36.0, 88.0};
            // Three fingers spread from one palm point, shifted 3 units outwards. The hand is
            // drawn after them and covers the place where they overlap.
            for (const double dx : {-5.0, 0.0, 5.0}) {
                line(cr, palm, {palm.x + side * 3.0 + dx, palm.y + 7.0}, f.line, 5.0);
                line(cr, palm, {palm.x + side * 3.0 + dx, palm.y + 7.0}, f.body, 2.6);
            }
            hand(f, palm, 5.0);
        }
        // The calm face gets a wide smile; any other expression gets an open mouth, placed from
        // kMouth.
        if (f.expression == Expression::Calm) {
            curve(cr, {42.0, 75.0}, {50.0, 83.0}, {70.0, 83.0}, {78.0, 75.0}, kDarkInk, 2.4);
        } else {
            ellipse(cr, kMouth.x, kMouth.y + 3.0, 9.0, 6.0);
            fill(cr, rgb(0x6a2430));
        }
    }
}

// The order is the meaning: entry 0 belongs to kind 31 and entry 29 to kind 60, so inserting or
// moving one changes the kinds after it. The carp stands twice in a row, for kinds 53 and 54,
// which share their shapes and can differ through the colours in the Flea. Keep all 30 filled,
// since an omitted entry would be a null pointer.
const std::array<Costume, 30> kCostumes = {
    snowman,    snowboard,    riceCake, lionDance,   monkey,       heartbreak, okameMask, oniMask,
    obligation, chocolate,    graduate, emperorDoll, empressDoll,  plum,       whiteDay,  youngLeaf,
    newRecruit, threeColours, cherry,   easter,      paperWarrior, oakLeaf,    carp,      carp,
    fatherCarp, teruTeru,     raincoat, umbrella,    snail,        frog,
};

}  // namespace

// The kind must lie between 31 and 60. Subtracting 31 gives the table index, so kind 36 becomes 5
// and draws heartbreak. Each call handles a single layer, so a complete costume needs a call for
// each of the three.
void paintSeasonalCostume(int kind, const Flea& f, Layer layer) {
    kCostumes[static_cast<std::size_t>(kind - 31)](f, layer);
}

}  // namespace assetgen::flea
