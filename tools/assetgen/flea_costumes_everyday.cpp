/*
 * Draws the costumes of kinds 0 to 30, each by a function that is called with the flea and one
 * layer at a time. paintEverydayCostume finds the function by kind number, and the function draws
 * just what belongs to that layer. Behind is painted under the shell, OnBody on it and cut to its
 * shape, and Front after the face, so the parts of one costume lie at different depths.
 * Coordinates are those of the 120 x 120 box, with y growing downwards. Arms, legs and wings
 * shared by several kinds are mirrored by a side of -1 or 1.
 */
#include <array>
#include <cmath>

#include "flea_parts.h"
#include "text.h"

// The costumes of the kinds that live in the tank all year, kinds 0 to 30.
namespace assetgen::flea {

namespace {

using Costume = void (*)(const Flea&, Layer);

// Joins shoulder, elbow and raised fist with two limbs, then paints the muscle over the inside of
// the bend, which hides part of the seam between them. The fist comes last and covers the end of
// the forearm.
void muscleArm(const Flea& f, double side) {
    const Point shoulder = {kCx + side * 27.0, 80.0};
    const Point elbow = {kCx + side * 47.0, 80.0};
    const Point fist = {kCx + side * 45.0, 57.0};
    limb(f, shoulder, elbow, 10.0);
    limb(f, elbow, fist, 9.0);
    ellipse(f.cr, kCx + side * 40.0, 73.0, 8.5, 7.5);
    fillStroke(f.cr, f.body, f.line, 2.2);
    curve(f.cr, {kCx + side * 36.0, 70.0}, {kCx + side * 39.0, 67.0}, {kCx + side * 43.0, 68.0},
          {kCx + side * 45.0, 71.0}, withAlpha(f.line, 0.6), 1.5);
    hand(f, fist, 7.0);
}

// The leg hangs below the box, with the ankle at y 141. The kinds that use it are painted at scale
// 0.82 and moved up by 14, which brings the ankle to 60 + 81 * 0.82 - 14, about 112.4. Call it
// from Behind, so that the shell is painted over the hip.
void prettyLeg(const Flea& f, double side) {
    const Point hip = {kCx + side * 9.0, 100.0};
    const Point knee = {kCx + side * 15.0, 122.0};
    const Point ankle = {kCx + side * 11.0, 141.0};
    limb(f, hip, knee, 8.0, kSkin);
    limb(f, knee, ankle, 7.0, kSkin);
    // A red high-heeled shoe.
    cairo_t* cr = f.cr;
    polygon(cr, {{ankle.x - 6.0, ankle.y - 2.0},
                 {ankle.x + 6.0, ankle.y - 2.0},
                 {ankle.x + side * 12.0, ankle.y + 6.0},
                 {ankle.x - side * 6.0, ankle.y + 6.0}});
    fillStroke(cr, rgb(0xe8334a), rgb(0x8a1426), 2.0);
    line(cr, {ankle.x - side * 4.0, ankle.y + 6.0}, {ankle.x - side * 5.0, ankle.y + 13.0}, rgb(0x8a1426),
         2.6);
}

// Three lashes stand on the upper right rim, at 60, 35 and 10 degrees above the horizontal. Each
// runs outwards for 5 units, with its tip lifted by 1 more. They start at kEyeR, the radius of the
// Calm eye, whatever the expression.
void eyelashes(const Flea& f) {
    for (const double angle : {-60.0, -35.0, -10.0}) {
        const double a = radians(angle);
        line(f.cr, {kEye.x + kEyeR * std::cos(a), kEye.y + kEyeR * std::sin(a)},
             {kEye.x + (kEyeR + 5.0) * std::cos(a), kEye.y + (kEyeR + 5.0) * std::sin(a) - 1.0}, kDarkInk,
             2.0);
    }
}

// The outline is written once, for the right wing, with (0, 0) as the joint. Scaling x by side
// flips it for the left, so a point at x 30 ends up 58 from kCx on either side. The saved state
// undoes the flip. The straight inner edge belongs under the shell, so call this from Behind.
void featherWing(const Flea& f, double side, Colour colour, Colour edge) {
    cairo_t* cr = f.cr;
    SavedState state(cr);
    cairo_translate(cr, kCx + side * 28.0, 72.0);
    cairo_scale(cr, side, 1.0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.0, -12.0);
    cairo_curve_to(cr, 10.0, -34.0, 30.0, -34.0, 30.0, -22.0);
    cairo_curve_to(cr, 34.0, -14.0, 30.0, -8.0, 26.0, -6.0);
    cairo_curve_to(cr, 30.0, 0.0, 28.0, 6.0, 22.0, 7.0);
    cairo_curve_to(cr, 24.0, 13.0, 18.0, 18.0, 12.0, 16.0);
    cairo_curve_to(cr, 8.0, 20.0, 2.0, 18.0, 0.0, 12.0);
    cairo_close_path(cr);
    fillStroke(cr, colour, edge, 2.2);
    curve(cr, {6.0, -8.0}, {12.0, -12.0}, {18.0, -14.0}, {24.0, -14.0}, withAlpha(edge, 0.6), 1.4);
    curve(cr, {6.0, 2.0}, {10.0, 0.0}, {16.0, -2.0}, {22.0, -2.0}, withAlpha(edge, 0.6), 1.4);
}

// Mirrored in the same way as featherWing, with the joint 26 from kCx. The two bones run from the
// corner at (18, -26) to (22, 8) and (10, 10), where curves of the lower edge meet, so outline and
// bones have to be changed together.
void batWing(const Flea& f, double side) {
    cairo_t* cr = f.cr;
    SavedState state(cr);
    cairo_translate(cr, kCx + side * 26.0, 64.0);
    cairo_scale(cr, side, 1.0);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0.0, -6.0);
    cairo_line_to(cr, 18.0, -26.0);
    cairo_line_to(cr, 34.0, -20.0);
    cairo_curve_to(cr, 30.0, -12.0, 32.0, -4.0, 34.0, 2.0);
    cairo_curve_to(cr, 28.0, -2.0, 24.0, 2.0, 22.0, 8.0);
    cairo_curve_to(cr, 18.0, 2.0, 12.0, 4.0, 10.0, 10.0);
    cairo_curve_to(cr, 8.0, 4.0, 4.0, 4.0, 0.0, 8.0);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0x4a2f6e), rgb(0x24163a), 2.2);
    line(cr, {18.0, -26.0}, {22.0, 8.0}, rgb(0x24163a, 0.7), 1.4);
    line(cr, {18.0, -26.0}, {10.0, 10.0}, rgb(0x24163a, 0.7), 1.4);
}

// Drawn over the eye, so the lens is white at only a quarter opacity and lets the eye show
// through. The side bars start at the lens edge and end 30 from kCx.
void glasses(const Flea& f, Colour frame) {
    roundedRect(f.cr, kEye.x - 15.0, kEye.y - 12.0, 30.0, 24.0, 7.0);
    fillStroke(f.cr, rgb(0xffffff, 0.25), frame, 2.6);
    line(f.cr, {kEye.x - 15.0, kEye.y - 4.0}, {kCx - 30.0, kEye.y - 8.0}, frame, 2.4);
    line(f.cr, {kEye.x + 15.0, kEye.y - 4.0}, {kCx + 30.0, kEye.y - 8.0}, frame, 2.4);
}

// Fills the slot of kind 0, so that the caller needs no test for a missing costume. The plain and
// the dead flea rely on it too.
void none(const Flea&, Layer) {}

// Patches, cracks and dots are shades of the body colour and follow a change to it in the look
// table. They are drawn before the face, so eye and mouth stay whole on top.
void rock(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        const Colour patch = darken(f.body, 0.18);
        polygon(cr, {{30.0, 60.0}, {40.0, 54.0}, {46.0, 64.0}, {38.0, 72.0}, {28.0, 70.0}});
        fill(cr, patch);
        polygon(cr, {{74.0, 86.0}, {88.0, 82.0}, {94.0, 94.0}, {82.0, 102.0}});
        fill(cr, patch);
        polygon(cr, {{50.0, 92.0}, {60.0, 88.0}, {64.0, 98.0}, {54.0, 104.0}});
        fill(cr, lighten(f.body, 0.2));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 76.0, 36.0);
        cairo_line_to(cr, 80.0, 46.0);
        cairo_line_to(cr, 76.0, 52.0);
        cairo_line_to(cr, 82.0, 60.0);
        stroke(cr, darken(f.body, 0.5), 2.0);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 34.0, 86.0);
        cairo_line_to(cr, 42.0, 92.0);
        cairo_line_to(cr, 40.0, 100.0);
        stroke(cr, darken(f.body, 0.5), 2.0);
        for (const Point p : {Point{66.0, 40.0}, Point{44.0, 44.0}, Point{86.0, 70.0}, Point{70.0, 104.0},
                              Point{36.0, 80.0}}) {
            circle(cr, p.x, p.y, 1.6);
            fill(cr, darken(f.body, 0.4));
        }
    } else if (layer == Layer::Front) {
        // A stern brow: it is hard all through.
        line(cr, {48.0, 41.0}, {70.0, 43.0}, kDarkInk, 3.0);
    }
}

void prettyLegs(const Flea& f, Layer layer) {
    if (layer == Layer::Behind) {
        prettyLeg(f, -1.0);
        prettyLeg(f, 1.0);
    } else if (layer == Layer::Front) {
        eyelashes(f);
    }
}

void muscles(const Flea& f, Layer layer) {
    if (layer == Layer::Front) {
        muscleArm(f, -1.0);
        muscleArm(f, 1.0);
        // The brows drop from y 42 on the outside to 45 near the middle, which makes a frown
        // because y grows downwards.
        line(f.cr, {47.0, 42.0}, {58.0, 45.0}, kDarkInk, 3.2);
        line(f.cr, {73.0, 42.0}, {62.0, 45.0}, kDarkInk, 3.2);
    }
}

// Combines the legs of kind 2 with the arms of kind 3. As it uses prettyLeg, its row in the look
// table needs the same small scale and upward shift as kind 2.
void perfectBody(const Flea& f, Layer layer) {
    if (layer == Layer::Behind) {
        prettyLeg(f, -1.0);
        prettyLeg(f, 1.0);
    } else if (layer == Layer::Front) {
        muscleArm(f, -1.0);
        muscleArm(f, 1.0);
        eyelashes(f);
        sparkle(f.cr, 96.0, 22.0, 16.0, rgb(0xfff4a0));
        sparkle(f.cr, 22.0, 26.0, 12.0, rgb(0xfff4a0));
    }
}

// The copies sit 40 to either side of x 60 at half size. In Behind the big flea overlaps them.
// miniFlea hands on the expression, so all three look startled at once.
void clones(const Flea& f, Layer layer) {
    if (layer == Layer::Behind) {
        miniFlea(f, {20.0, 84.0}, 0.5, darken(f.body, 0.08));
        miniFlea(f, {100.0, 84.0}, 0.5, darken(f.body, 0.08));
    }
}

// The yellow mask belongs to OnBody because the eye, the only part of the face this kind keeps, is
// painted on top of it afterwards. The beak goes in Front, in place of the mouth. Tail and wings
// are Behind, where the shell covers their roots.
void budgie(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        polygon(cr, {{54.0, 100.0}, {66.0, 100.0}, {64.0, 120.0}, {56.0, 120.0}});
        fillStroke(cr, rgb(0x3f7fd8), rgb(0x1f4f94), 2.0);
        featherWing(f, -1.0, darken(f.body, 0.1), f.line);
        featherWing(f, 1.0, darken(f.body, 0.1), f.line);
    } else if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 48.0, 32.0, 27.0);
        fill(cr, rgb(0xffe45a));
        for (const double x : {48.0, 60.0, 72.0}) {
            circle(cr, x, 76.0, 2.4);
            fill(cr, kDarkInk);
        }
        for (int i = 0; i < 4; ++i) {
            // Angles from 0 to pi give the lower half of a circle, as y grows downwards. The four
            // feather marks are centred at x 40, 53, 66 and 79.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 40.0 + i * 13.0, 90.0, 6.0, 0.0, kPi);
            stroke(cr, withAlpha(darken(f.body, 0.5), 0.55), 1.8);
        }
    } else {
        polygon(cr, {{54.0, 71.0}, {66.0, 71.0}, {60.0, 81.0}});
        fillStroke(cr, rgb(0xffb347), rgb(0xb0661a), 1.8);
        ellipse(cr, kCx, 69.5, 5.0, 2.0);
        fill(cr, rgb(0x8fb7ff));
    }
}

void cat(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        curve(cr, {86.0, 96.0}, {104.0, 100.0}, {112.0, 84.0}, {104.0, 70.0}, f.line, 8.0);
        curve(cr, {86.0, 96.0}, {104.0, 100.0}, {112.0, 84.0}, {104.0, 70.0}, f.body, 5.0);
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 30.0, 50.0}, {kCx + side * 27.0, 20.0}, {kCx + side * 8.0, 36.0}});
            fillStroke(cr, f.body, f.line, 2.6);
            polygon(cr, {{kCx + side * 26.0, 44.0}, {kCx + side * 25.0, 27.0}, {kCx + side * 13.0, 37.0}});
            fill(cr, rgb(0xffb0c0));
        }
    } else if (layer == Layer::OnBody) {
        for (const double x : {52.0, 60.0, 68.0}) {
            line(cr, {x, 34.0}, {x, 41.0}, darken(f.body, 0.25), 2.6);
        }
    } else {
        polygon(cr, {{56.0, 69.0}, {64.0, 69.0}, {60.0, 73.0}});
        fillStroke(cr, rgb(0xff8fa8), rgb(0xc0506a), 1.2);
        for (const double side : {-1.0, 1.0}) {
            for (const double dy : {-4.0, 1.0, 6.0}) {
                // The whiskers fan out: dy counts only 0.4 at the inner end, so they start at y
                // 73.4, 75.4 and 77.4 but end at 69, 74 and 79.
                line(cr, {kCx + side * 16.0, 75.0 + dy * 0.4}, {kCx + side * 34.0, 73.0 + dy},
                     withAlpha(kDarkInk, 0.8), 1.5);
            }
        }
    }
}

// The collar is a band across the whole box, cut to the shell by the OnBody clip, while its tag is
// in Front. The ears are in Front too, so they lie over the sides of the body.
void dog(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour ear = rgb(0x8a5a34);
    if (layer == Layer::OnBody) {
        ellipse(cr, 66.0, 52.0, 16.0, 14.0);
        fill(cr, darken(f.body, 0.15));
        cairo_rectangle(cr, 0.0, 90.0, 120.0, 7.0);
        fill(cr, rgb(0xe0403a));
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            SavedState state(cr);
            cairo_translate(cr, kCx + side * 29.0, 56.0);
            // The angle changes sign with side, so the ears mirror each other: each lower end
            // swings inwards by about 6 units, 20 times the sine of 18 degrees.
            cairo_rotate(cr, radians(side * 18.0));
            ellipse(cr, 0.0, 0.0, 9.0, 20.0);
            fillStroke(cr, ear, darken(ear, 0.4), 2.4);
        }
        ellipse(cr, kCx, 70.0, 5.5, 3.8);
        fill(cr, kDarkInk);
        circle(cr, kCx - 1.8, 68.8, 1.3);
        fill(cr, kWhite);
        if (f.expression == Expression::Calm) {
            ellipse(cr, kCx + 2.0, 84.0, 3.5, 4.5);
            fillStroke(cr, rgb(0xff8fa0), rgb(0xc0506a), 1.2);
        }
        circle(cr, kCx, 97.0, 4.0);
        fillStroke(cr, kGold, kGoldLine, 1.4);
    }
}

// This kind is painted without a mouth, and the dummy takes its place. The shield has to follow
// the ring and cover its upper part, so that the ring seems to hang from it.
void baby(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 100.0, 20.0, 13.0);
        fill(cr, kWhite);
        for (int i = 0; i < 7; ++i) {
            circle(cr, 44.0 + i * 5.3, 89.0, 2.0);
            fill(cr, rgb(0xffb3c6));
        }
    } else if (layer == Layer::Front) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 60.0, 34.0);
        cairo_curve_to(cr, 56.0, 22.0, 68.0, 16.0, 70.0, 24.0);
        cairo_curve_to(cr, 71.0, 29.0, 64.0, 30.0, 64.0, 26.0);
        stroke(cr, rgb(0xa0683a), 2.6);
        circle(cr, kMouth.x, kMouth.y + 8.0, 4.6);
        stroke(cr, rgb(0xff8fb0), 2.6);
        ellipse(cr, kMouth.x, kMouth.y + 1.0, 9.5, 4.6);
        fillStroke(cr, rgb(0xa8dcff), rgb(0x3f7fb8), 1.8);
        circle(cr, kMouth.x, kMouth.y + 1.5, 2.4);
        fill(cr, rgb(0xff8fb0));
    }
}

void oldMan(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        for (const double y : {38.0, 42.0}) {
            curve(cr, {50.0, y}, {54.0, y - 2.0}, {58.0, y + 1.0}, {62.0, y - 1.0}, withAlpha(f.line, 0.45),
                  1.4);
        }
    } else if (layer == Layer::Front) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 60.0, 34.0);
        cairo_curve_to(cr, 58.0, 20.0, 72.0, 24.0, 70.0, 12.0);
        stroke(cr, kDarkInk, 2.0);
        // The lid goes on before the eyebrows, so that they stay on top. A cover of 0.35 leaves
        // about two thirds of the eye's height open.
        eyelid(f, 0.35);
        for (const double side : {-1.0, 1.0}) {
            ellipse(cr, kCx + side * 9.0, 44.0, 8.0, 3.6);
            fillStroke(cr, rgb(0xf2f2f2), rgb(0x8a8a8a), 1.6);
            // The state lasts for one turn of the loop, so the flip for the left half of the
            // moustache is gone before the right side is drawn.
            SavedState state(cr);
            cairo_translate(cr, kCx + side * 8.0, 74.0);
            cairo_scale(cr, side, 1.0);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, -8.0, -2.0);
            cairo_curve_to(cr, 0.0, -6.0, 10.0, -4.0, 12.0, 4.0);
            cairo_curve_to(cr, 6.0, 2.0, 0.0, 6.0, -8.0, 2.0);
            cairo_close_path(cr);
            fillStroke(cr, rgb(0xe8e8e8), rgb(0x7a7a7a), 1.6);
        }
        for (const double x : {92.0, 100.0}) {
            curve(cr, {x, 36.0}, {x + 4.0, 30.0}, {x - 4.0, 26.0}, {x, 20.0}, rgb(0x9c7fb8, 0.7), 2.0);
        }
    }
}

// Wings and legs are Behind, so the shell is painted over their upper ends. Each leg ends at y 112
// in three toes that spread by up to 5 to either side. The look table leaves out the mouth because
// the beak takes its place; the wattle hangs just under the beak.
void rooster(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour red = rgb(0xe8403a);
    if (layer == Layer::Behind) {
        featherWing(f, -1.0, rgb(0xf3f1e6), f.line);
        featherWing(f, 1.0, rgb(0xf3f1e6), f.line);
        for (const double side : {-1.0, 1.0}) {
            const Point foot = {kCx + side * 10.0, 112.0};
            line(cr, {foot.x, 104.0}, foot, rgb(0xf0a020), 3.0);
            for (const double dx : {-5.0, 0.0, 5.0}) {
                line(cr, foot, {foot.x + dx, foot.y + 5.0}, rgb(0xf0a020), 2.6);
            }
        }
    } else if (layer == Layer::Front) {
        for (const Point p : {Point{49.0, 31.0}, Point{60.0, 26.0}, Point{71.0, 31.0}}) {
            circle(cr, p.x, p.y, 7.5);
            fillStroke(cr, red, darken(red, 0.4), 2.0);
        }
        polygon(cr, {{53.0, 68.0}, {67.0, 68.0}, {60.0, 78.0}});
        fillStroke(cr, rgb(0xffc02e), rgb(0xb07a10), 1.8);
        ellipse(cr, kCx, 84.0, 4.0, 5.5);
        fillStroke(cr, red, darken(red, 0.4), 1.6);
    }
}

// All the hair is in Front: it overlaps the top of the shell and juts out to x 12, which the
// OnBody clip would not allow.
void pompadour(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer != Layer::Front) {
        return;
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 30.0, 46.0);
    cairo_curve_to(cr, 26.0, 30.0, 36.0, 22.0, 50.0, 20.0);
    cairo_curve_to(cr, 44.0, 14.0, 26.0, 16.0, 12.0, 18.0);
    cairo_curve_to(cr, 20.0, 4.0, 60.0, 0.0, 80.0, 10.0);
    cairo_curve_to(cr, 94.0, 16.0, 96.0, 34.0, 90.0, 46.0);
    cairo_curve_to(cr, 80.0, 36.0, 44.0, 34.0, 30.0, 46.0);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0x2a2430), rgb(0x100c14), 2.2);
    curve(cr, {20.0, 14.0}, {36.0, 6.0}, {60.0, 6.0}, {76.0, 12.0}, rgb(0xffffff, 0.6), 2.0);
    curve(cr, {34.0, 22.0}, {48.0, 16.0}, {66.0, 16.0}, {82.0, 22.0}, rgb(0xffffff, 0.35), 1.6);
    if (f.expression == Expression::Calm) {
        line(cr, {47.0, 40.0}, {69.0, 46.0}, kDarkInk, 3.2);
    }
    polygon(cr, {{53.0, 80.0}, {60.0, 76.0}, {67.0, 80.0}});
    stroke(cr, kDarkInk, 2.4);
}

void salaryman(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        suit(f, rgb(0x3c4a66));
        // The tie has to follow suit, whose white shirt would otherwise cover it. Both start at y
        // 82, and the tie's point at 106 reaches just past the end of the V at 104.
        necktie(cr, 82.0, rgb(0xc23a4a));
        for (int i = 0; i < 5; ++i) {
            line(cr, {46.0 + i * 7.0, 33.0}, {46.0 + i * 7.0, 42.0}, rgb(0x5a6fd0, 0.55), 2.0);
        }
    } else if (layer == Layer::Front) {
        cairo_new_sub_path(cr);
        // From 0.2 to 0.8 pi the arc is the lower part of a circle, a bag under the eye. It comes
        // before the glasses so that their frame passes over it.
        cairo_arc(cr, kEye.x, kEye.y + 6.0, 9.0, 0.2 * kPi, 0.8 * kPi);
        stroke(cr, rgb(0x7a6a9a, 0.7), 2.0);
        glasses(f, kDarkInk);
        curve(cr, {54.0, 77.0}, {57.0, 75.0}, {60.0, 79.0}, {66.0, 76.0}, kDarkInk, 2.2);
        // Only the Calm picture needs this drop, since paintSurprise adds its own to the Surprised
        // one.
        if (f.expression == Expression::Calm) {
            sweatDrop(cr, 88.0, 40.0, 12.0);
        }
    }
}

void daruma(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        // The cream patch is laid on the shell before the face is painted, so the eye lands on it.
        // The look table limits this kind to the eye; brows and moustache follow in Front.
        ellipse(cr, kCx, 62.0, 22.0, 19.0);
        fillStroke(cr, rgb(0xfff7ea), rgb(0xc9a06a), 2.0);
        for (const double side : {-1.0, 1.0}) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, kCx + side * 20.0, 96.0, 8.0, kPi, 2.0 * kPi);
            stroke(cr, kGold, 2.4);
        }
        TextStyle luck;
        luck.size = 13.0;
        luck.colour = kGold;
        drawText(cr, "福", {kCx, 95.0}, luck);
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            curve(cr, {kCx + side * 4.0, 45.0}, {kCx + side * 10.0, 39.0}, {kCx + side * 18.0, 40.0},
                  {kCx + side * 20.0, 47.0}, kDarkInk, 3.4);
            curve(cr, {kCx + side * 3.0, 72.0}, {kCx + side * 9.0, 68.0}, {kCx + side * 15.0, 70.0},
                  {kCx + side * 17.0, 76.0}, kDarkInk, 2.6);
        }
    }
}

void bulb(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        circle(cr, kCx, 62.0, 62.0);
        // The glow falls from 0.75 opacity at the centre to 0 at radius 62, the edge of the disc,
        // so no rim is visible.
        fillRadial(cr, kCx, 62.0, 62.0, rgb(0xfff07a, 0.75), rgb(0xfff07a, 0.0));
    } else if (layer == Layer::Front) {
        for (int i = 0; i < 7; ++i) {
            // Seven rays, 30 degrees apart, cover the upper half circle. The middle one ends at y
            // 16 - 27 = -11, above the box; this kind's scale of 0.9 and shift of 6 bring that to
            // 60 - 71 * 0.9 + 6, about 2.1.
            const double a = radians(-180.0 + i * 30.0);
            line(cr, {kCx + 20.0 * std::cos(a), 16.0 + 20.0 * std::sin(a)},
                 {kCx + 27.0 * std::cos(a), 16.0 + 27.0 * std::sin(a)}, rgb(0xffb400), 2.6);
        }
        circle(cr, kCx, 14.0, 13.0);
        fillStroke(cr, rgb(0xfffbd6), rgb(0xc08a10), 2.0);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 55.0, 22.0);
        cairo_line_to(cr, 56.0, 12.0);
        cairo_line_to(cr, 59.0, 16.0);
        cairo_line_to(cr, 61.0, 12.0);
        cairo_line_to(cr, 64.0, 16.0);
        cairo_line_to(cr, 65.0, 22.0);
        stroke(cr, rgb(0xff8a00), 1.6);
        roundedRect(cr, 53.0, 25.0, 14.0, 10.0, 2.0);
        fillStroke(cr, rgb(0xb9bec8), rgb(0x6a707c), 1.6);
        line(cr, {53.5, 29.0}, {66.5, 29.0}, rgb(0x6a707c), 1.2);
        line(cr, {53.5, 32.0}, {66.5, 32.0}, rgb(0x6a707c), 1.2);
    }
}

void drunk(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        // These larger red patches share their centres with the ordinary cheeks, which paintFace
        // lays over them later.
        ellipse(cr, 41.0, 73.0, 9.0, 6.0);
        fill(cr, rgb(0xff4a5a, 0.55));
        ellipse(cr, 79.0, 73.0, 9.0, 6.0);
        fill(cr, rgb(0xff4a5a, 0.55));
        cairo_rectangle(cr, 0.0, 36.0, 120.0, 7.0);
        fill(cr, rgb(0x3a5fb0));
        for (int i = 0; i < 8; ++i) {
            line(cr, {24.0 + i * 10.0, 43.0}, {30.0 + i * 10.0, 36.0}, rgb(0xf0d040), 2.0);
        }
    } else if (layer == Layer::Front) {
        // The knot of the headband is in Front so that it can stick out at the side, while the
        // band itself is cut to the shell.
        polygon(cr, {{88.0, 38.0}, {100.0, 30.0}, {104.0, 50.0}, {96.0, 56.0}});
        fillStroke(cr, rgb(0x3a5fb0), rgb(0x1c2f60), 1.8);
        eyelid(f, 0.45);
        curve(cr, {54.0, 77.0}, {57.0, 81.0}, {62.0, 81.0}, {67.0, 76.0}, kDarkInk, 2.2);
        // A sake flask in his hand.
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 96.0, 62.0);
        cairo_curve_to(cr, 96.0, 70.0, 88.0, 76.0, 90.0, 92.0);
        cairo_curve_to(cr, 92.0, 102.0, 110.0, 102.0, 112.0, 92.0);
        cairo_curve_to(cr, 114.0, 76.0, 104.0, 70.0, 104.0, 62.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xfaf4e4), rgb(0x8a7a5a), 2.0);
        cairo_rectangle(cr, 91.0, 80.0, 20.0, 5.0);
        fill(cr, rgb(0x3a5fb0));
        hand(f, {92.0, 88.0}, 5.5);
        for (const Point p : {Point{26.0, 30.0}, Point{18.0, 20.0}, Point{24.0, 10.0}}) {
            // The bubbles grow as they rise: radius 3 at y 30, 4 at y 20 and 5 at y 10.
            circle(cr, p.x, p.y, 3.0 + (30.0 - p.y) * 0.1);
            stroke(cr, rgb(0x8fc8ff), 1.6);
        }
    }
}

// The sword is split between two layers: the blade is Behind, while guard, hilt and hand are in
// Front near its lower end at (96, 84). Moving one part means moving the others.
void samurai(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        line(cr, {96.0, 84.0}, {112.0, 14.0}, rgb(0x5a6070), 6.0);
        line(cr, {96.0, 84.0}, {112.0, 14.0}, rgb(0xe8eef6), 3.6);
    } else if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 36.0, 18.0, 9.0);
        fill(cr, lighten(f.body, 0.45));
    } else {
        roundedRect(cr, 55.0, 18.0, 10.0, 20.0, 4.0);
        fillStroke(cr, kDarkInk, kDarkInk, 1.0);
        polygon(cr, {{50.0, 16.0}, {70.0, 16.0}, {66.0, 22.0}, {54.0, 22.0}});
        fill(cr, kDarkInk);
        line(cr, {54.0, 30.0}, {66.0, 30.0}, kWhite, 1.6);
        line(cr, {47.0, 41.0}, {57.0, 44.0}, kDarkInk, 3.0);
        line(cr, {73.0, 41.0}, {63.0, 44.0}, kDarkInk, 3.0);
        ellipse(cr, 93.0, 82.0, 7.0, 2.5);
        fillStroke(cr, kGold, kGoldLine, 1.4);
        line(cr, {94.0, 84.0}, {90.0, 100.0}, rgb(0x2b2233), 5.0);
        for (int i = 0; i < 3; ++i) {
            line(cr, {93.2 - i * 1.0, 88.0 + i * 4.0}, {91.6 - i * 1.0, 90.0 + i * 4.0}, kWhite, 1.2);
        }
        hand(f, {93.0, 90.0}, 5.5);
    }
}

void punk(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        for (int i = 0; i < 14; ++i) {
            // Fourteen spikes stand about 25.7 degrees apart, turned by 12. Each base spans 0.32
            // radians, about 18.3 degrees, which leaves some 7.4 between neighbours. The bases lie
            // 2 inside the edge of the shell, which is painted over them later, and the tips 11
            // outside.
            const double a = radians(i * (360.0 / 14.0) + 12.0);
            const double ca = std::cos(a);
            const double sa = std::sin(a);
            const Point tip = {kCx + (kRx + 11.0) * ca, kCy + (kRy + 11.0) * sa};
            const Point l = {kCx + (kRx - 2.0) * std::cos(a - 0.16),
                             kCy + (kRy - 2.0) * std::sin(a - 0.16)};
            const Point r = {kCx + (kRx - 2.0) * std::cos(a + 0.16),
                             kCy + (kRy - 2.0) * std::sin(a + 0.16)};
            polygon(cr, {l, tip, r});
            fillStroke(cr, rgb(0xd8dde6), rgb(0x5a6070), 1.6);
        }
    } else if (layer == Layer::OnBody) {
        heart(cr, kCx, 95.0, 13.0);
        fillStroke(cr, rgb(0xffb3d0), rgb(0xd05a90), 1.6);
    } else {
        for (int i = 0; i < 4; ++i) {
            const double x = 48.0 + i * 8.0;
            // The crest is highest in the middle: the distance of i from 1.5, times 4, gives tops
            // at y 14, 10, 10 and 14.
            polygon(cr, {{x - 5.0, 38.0}, {x + 1.0, 8.0 + std::abs(i - 1.5) * 4.0}, {x + 5.0, 38.0}});
            fillStroke(cr, rgb(0x6be04a), rgb(0x2c7a1a), 1.8);
        }
        circle(cr, 74.0, 45.0, 2.6);
        stroke(cr, rgb(0xc0c6d0), 1.6);
    }
}

// The fin is Behind so that the shell covers its base. Belly and gills are cut to the body. The
// toothed mouth replaces the ordinary one, which the look table leaves out for this kind.
void shark(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        polygon(cr, {{50.0, 40.0}, {70.0, 4.0}, {76.0, 40.0}});
        fillStroke(cr, f.body, f.line, 2.6);
    } else if (layer == Layer::OnBody) {
        ellipse(cr, kCx, 100.0, 26.0, 20.0);
        fill(cr, rgb(0xf4f8fb));
        for (int i = 0; i < 3; ++i) {
            curve(cr, {84.0 + i * 3.0, 66.0}, {86.0 + i * 3.0, 70.0}, {86.0 + i * 3.0, 74.0},
                  {84.0 + i * 3.0, 78.0}, f.line, 1.8);
        }
    } else {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 44.0, 76.0);
        cairo_curve_to(cr, 50.0, 88.0, 70.0, 88.0, 76.0, 76.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0x6a2430), kDarkInk, 2.0);
        for (int i = 0; i < 5; ++i) {
            const double x = 47.0 + i * 6.5;
            polygon(cr, {{x - 3.0, 76.5}, {x + 3.0, 76.5}, {x, 81.0}});
            fill(cr, kWhite);
        }
    }
}

void zombie(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        line(cr, {32.0, 52.0}, {50.0, 40.0}, rgb(0x5a3a4a), 2.0);
        for (int i = 0; i < 4; ++i) {
            // The stitches climb 3 for every 4.5 across, the slope of the scar from (32, 52) to
            // (50, 40), so their middles stay on it: at x 35 both are at y 50.
            const double x = 35.0 + i * 4.5;
            const double y = 50.0 - i * 3.0;
            line(cr, {x - 2.0, y - 3.0}, {x + 2.0, y + 3.0}, rgb(0x5a3a4a), 1.6);
        }
        circle(cr, 80.0, 92.0, 6.0);
        fill(cr, darken(f.body, 0.2));
        circle(cr, 44.0, 98.0, 4.0);
        fill(cr, darken(f.body, 0.2));
        // The eye is painted over this patch later, which leaves a ring 4 wide around a Calm eye.
        circle(cr, kEye.x, kEye.y, kEyeR + 4.0);
        fill(cr, rgb(0x8a6aa0, 0.5));
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            limb(f, {kCx + side * 26.0, 74.0}, {kCx + side * 46.0, 70.0}, 7.0);
            // dx is multiplied by side together with the reach, so the fingers hang in mirrored
            // places on both arms, at 43, 47 and 51 from kCx.
            for (const double dx : {-3.0, 1.0, 5.0}) {
                line(cr, {kCx + side * (46.0 + dx), 71.0}, {kCx + side * (46.0 + dx), 78.0}, f.line, 3.4);
            }
        }
        polygon(cr, {{66.0, 34.0}, {90.0, 42.0}, {86.0, 50.0}, {62.0, 41.0}});
        fillStroke(cr, rgb(0xf6f2e6), rgb(0x9a9070), 1.6);
        line(cr, {72.0, 37.0}, {70.0, 43.0}, rgb(0x9a9070), 1.2);
        line(cr, {80.0, 40.0}, {78.0, 46.0}, rgb(0x9a9070), 1.2);
        curve(cr, {53.0, 79.0}, {57.0, 76.0}, {62.0, 80.0}, {67.0, 77.0}, kDarkInk, 2.2);
        polygon(cr, {{57.0, 78.0}, {61.0, 78.5}, {59.0, 82.0}});
        fill(cr, kWhite);
    }
}

void tomato(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        cairo_new_sub_path(cr);
        // With y growing downwards, 200 to 250 degrees is the upper left of the circle, the side
        // from which paintBody lights the shell.
        cairo_arc(cr, kCx, kCy, 25.0, radians(200.0), radians(250.0));
        stroke(cr, rgb(0xffffff, 0.8), 4.0);
        circle(cr, 82.0, 92.0, 3.0);
        fill(cr, rgb(0xffffff, 0.7));
    } else if (layer == Layer::Front) {
        star(cr, kCx, 36.0, 17.0, 6.0, 5);
        fillStroke(cr, rgb(0x4cae3a), rgb(0x23661a), 2.0);
        line(cr, {kCx, 34.0}, {kCx + 3.0, 22.0}, rgb(0x2f7a24), 3.6);
        drop(cr, 86.0, 96.0, 10.0);
        fillStroke(cr, rgb(0xd8f2ff, 0.9), rgb(0x6aaad6), 1.2);
        drop(cr, 34.0, 90.0, 8.0);
        fillStroke(cr, rgb(0xd8f2ff, 0.9), rgb(0x6aaad6), 1.2);
    }
}

// The ring is an ellipse in two halves, from pi to 2 pi Behind and from 0 to pi in Front, so that
// the flea sits inside it. Centre, radius 56 and flattening 0.24 have to match in both for the
// ends to meet.
void alien(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    const Colour metal = rgb(0xc9d2de);
    const Colour metalLine = rgb(0x6a7486);
    if (layer == Layer::Behind) {
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, kCx, 84.0);
        cairo_scale(cr, 1.0, 0.24);
        cairo_arc(cr, 0.0, 0.0, 56.0, kPi, 2.0 * kPi);
        // The restore has to come before the stroke. The path survives it, as cairo doesn't keep
        // the path in the saved state, but the pen is round again. Stroked while still scaled, the
        // line would be only 0.24 as thick in the middle of the arc as at its ends.
        cairo_restore(cr);
        stroke(cr, metalLine, 9.0);
        cairo_save(cr);
        cairo_translate(cr, kCx, 84.0);
        cairo_scale(cr, 1.0, 0.24);
        cairo_arc(cr, 0.0, 0.0, 56.0, kPi, 2.0 * kPi);
        cairo_restore(cr);
        stroke(cr, metal, 6.0);
        for (const Point p : {Point{16.0, 16.0}, Point{104.0, 24.0}, Point{10.0, 60.0}}) {
            sparkle(cr, p.x, p.y, 12.0, rgb(0xfff08a));
        }
    } else if (layer == Layer::OnBody) {
        for (const Point p : {Point{40.0, 90.0}, Point{78.0, 96.0}, Point{84.0, 46.0}}) {
            circle(cr, p.x, p.y, 3.0);
            fill(cr, rgb(0x5ac890, 0.6));
        }
    } else {
        for (const double side : {-1.0, 1.0}) {
            curve(cr, {kCx + side * 8.0, 35.0}, {kCx + side * 10.0, 24.0}, {kCx + side * 18.0, 18.0},
                  {kCx + side * 22.0, 12.0}, f.line, 2.2);
            circle(cr, kCx + side * 22.0, 11.0, 5.0);
            fillStroke(cr, rgb(0xff7ad8), rgb(0xa02a84), 1.6);
        }
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, kCx, 84.0);
        cairo_scale(cr, 1.0, 0.24);
        cairo_arc(cr, 0.0, 0.0, 56.0, 0.0, kPi);
        cairo_restore(cr);
        stroke(cr, metalLine, 9.0);
        cairo_save(cr);
        cairo_translate(cr, kCx, 84.0);
        cairo_scale(cr, 1.0, 0.24);
        cairo_arc(cr, 0.0, 0.0, 56.0, 0.0, kPi);
        cairo_restore(cr);
        stroke(cr, metal, 6.0);
        for (int i = 0; i < 5; ++i) {
            const double a = radians(20.0 + i * 35.0);
            // The lamps follow the front half of the ring: 13.4 is its vertical radius, 56 * 0.24
            // rounded. The angles run from 20 to 160 degrees in steps of 35.
            circle(cr, kCx + 56.0 * std::cos(a), 84.0 + 13.4 * std::sin(a), 2.2);
            fill(cr, rgb(0xffe45a));
        }
    }
}

// The trailing lower body is Behind, and this kind's shell has an opacity of 0.72, so the trail
// shows through it. Head cloth and hands are in Front.
void ghost(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 36.0, 92.0);
        cairo_curve_to(cr, 44.0, 118.0, 80.0, 112.0, 102.0, 118.0);
        cairo_curve_to(cr, 92.0, 108.0, 90.0, 98.0, 84.0, 92.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xf2f6ff, 0.8), f.line, 2.2);
        drop(cr, 104.0, 46.0, 18.0);
        fillStroke(cr, rgb(0x8fd8ff, 0.8), rgb(0x3a8ad0), 1.6);
    } else if (layer == Layer::Front) {
        polygon(cr, {{50.0, 42.0}, {60.0, 30.0}, {70.0, 42.0}});
        fillStroke(cr, kWhite, rgb(0x8a96b0), 1.8);
        for (const double side : {-1.0, 1.0}) {
            limb(f, {kCx + side * 22.0, 80.0}, {kCx + side * 34.0, 78.0}, 5.0);
            for (const double dx : {-2.0, 2.0}) {
                line(cr, {kCx + side * (34.0 + dx), 79.0}, {kCx + side * (34.0 + dx), 86.0}, f.line, 3.0);
            }
        }
    }
}

void sickly(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        for (const double side : {-1.0, 1.0}) {
            for (int i = 0; i < 2; ++i) {
                const double x = kCx + side * (40.0 + i * 6.0);
                curve(cr, {x, 60.0}, {x + side * 3.0, 66.0}, {x + side * 3.0, 74.0}, {x, 80.0},
                      rgb(0x8a9ac0, 0.6), 2.0);
            }
        }
    } else if (layer == Layer::Front) {
        roundedRect(cr, 49.0, 35.0, 22.0, 9.0, 2.0);
        fillStroke(cr, rgb(0xdff4ff), rgb(0x6aa0c8), 1.4);
        eyelid(f, 0.4);
        // The straps come before the mask so that its edge covers their inner ends. The mask
        // stands in for the mouth, as the look table gives this kind the eye only.
        line(cr, {46.0, 76.0}, {32.0, 70.0}, rgb(0xe8ecf2), 1.6);
        line(cr, {74.0, 76.0}, {88.0, 70.0}, rgb(0xe8ecf2), 1.6);
        roundedRect(cr, 46.0, 71.0, 28.0, 15.0, 4.0);
        fillStroke(cr, kWhite, rgb(0x9aa4b4), 1.6);
        for (const double y : {76.0, 81.0}) {
            line(cr, {49.0, y}, {71.0, y}, rgb(0xc8d0dc), 1.2);
        }
        if (f.expression == Expression::Calm) {
            sweatDrop(cr, 86.0, 42.0, 12.0);
        }
    }
}

void thunderOni(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        circle(cr, kCx, 60.0, 50.0);
        stroke(cr, rgb(0x8a5a2a), 4.0);
        for (int i = 0; i < 7; ++i) {
            // Seven drums from -200 to about 20 degrees, in steps of 36.7, are spread evenly about
            // the top at -90. The lowest 140 degrees or so of the hoop stay bare.
            const double a = radians(-200.0 + i * 36.7);
            const Point p = {kCx + 50.0 * std::cos(a), 60.0 + 50.0 * std::sin(a)};
            circle(cr, p.x, p.y, 7.0);
            fillStroke(cr, rgb(0xf2e0b8), rgb(0x8a5a2a), 2.0);
            circle(cr, p.x, p.y, 2.5);
            fill(cr, rgb(0xd8322c));
        }
    } else if (layer == Layer::OnBody) {
        cairo_rectangle(cr, 0.0, 90.0, 120.0, 30.0);
        fill(cr, rgb(0xffd23f));
        for (int i = 0; i < 6; ++i) {
            const double x = 30.0 + i * 12.0;
            polygon(cr, {{x, 90.0}, {x + 6.0, 90.0}, {x + 2.0, 104.0}});
            fill(cr, kDarkInk);
        }
        line(cr, {20.0, 90.0}, {100.0, 90.0}, rgb(0x8a5a2a), 2.0);
    } else {
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 8.0, 36.0}, {kCx + side * 22.0, 8.0}, {kCx + side * 22.0, 38.0}});
            fillStroke(cr, rgb(0xfff2c0), rgb(0x9a7a3a), 2.0);
        }
        polygon(cr, {{54.0, 80.0}, {57.0, 80.0}, {55.5, 84.0}});
        fill(cr, kWhite);
        polygon(cr, {{63.0, 80.0}, {66.0, 80.0}, {64.5, 84.0}});
        fill(cr, kWhite);
        polygon(cr, {{100.0, 88.0},
                     {110.0, 88.0},
                     {104.0, 100.0},
                     {112.0, 100.0},
                     {98.0, 118.0},
                     {102.0, 104.0},
                     {95.0, 104.0}});
        fillStroke(cr, rgb(0xfff24a), rgb(0xb09010), 1.6);
    }
}

void archangel(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        featherWing(f, -1.0, kWhite, rgb(0xb8c0d8));
        featherWing(f, 1.0, kWhite, rgb(0xb8c0d8));
    } else if (layer == Layer::Front) {
        // The halo is made like the alien's ring: flatten a circle of radius 21 to a vertical
        // radius of 6.3, restore, then stroke with an even pen. Widths 7 and 4 leave a darker edge
        // of 1.5 on both sides.
        cairo_save(cr);
        cairo_translate(cr, kCx, 20.0);
        cairo_scale(cr, 1.0, 0.3);
        circle(cr, 0.0, 0.0, 21.0);
        cairo_restore(cr);
        stroke(cr, rgb(0xc89a1c), 7.0);
        cairo_save(cr);
        cairo_translate(cr, kCx, 20.0);
        cairo_scale(cr, 1.0, 0.3);
        circle(cr, 0.0, 0.0, 21.0);
        cairo_restore(cr);
        stroke(cr, rgb(0xffe46a), 4.0);
        sparkle(cr, 20.0, 24.0, 12.0, rgb(0xfff4a0));
        sparkle(cr, 102.0, 18.0, 10.0, rgb(0xfff4a0));
    }
}

void archdevil(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        batWing(f, -1.0);
        batWing(f, 1.0);
        curve(cr, {84.0, 96.0}, {100.0, 108.0}, {110.0, 100.0}, {106.0, 86.0}, rgb(0x24163a), 3.0);
        // The arrowhead is painted over the end of the tail at (106, 86), so the two have to move
        // together.
        polygon(cr, {{100.0, 86.0}, {106.0, 76.0}, {112.0, 88.0}});
        fillStroke(cr, rgb(0x4a2f6e), rgb(0x24163a), 1.6);
    } else if (layer == Layer::Front) {
        for (const double side : {-1.0, 1.0}) {
            polygon(cr, {{kCx + side * 8.0, 37.0}, {kCx + side * 20.0, 16.0}, {kCx + side * 20.0, 40.0}});
            fillStroke(cr, rgb(0x2b1f3a), rgb(0x100a18), 1.6);
        }
        polygon(cr, {{62.0, 78.5}, {66.0, 78.5}, {64.0, 83.0}});
        fill(cr, kWhite);
    }
}

void fever(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        for (int i = 0; i < 12; ++i) {
            // The twelve curls and the large circle in the middle are gathered in one path and
            // painted by a single fillStroke. Painting inside the loop would let each curl cover
            // part of the one before.
            const double a = radians(i * 30.0);
            circle(cr, kCx + 30.0 * std::cos(a), 36.0 + 22.0 * std::sin(a), 15.0);
        }
        circle(cr, kCx, 36.0, 30.0);
        fillStroke(cr, rgb(0x3b2630), rgb(0x1c1016), 2.0);
        for (const Point p : {Point{40.0, 20.0}, Point{74.0, 14.0}, Point{88.0, 34.0}}) {
            circle(cr, p.x, p.y, 2.0);
            fill(cr, rgb(0xffffff, 0.5));
        }
    } else if (layer == Layer::Front) {
        star(cr, kEye.x, kEye.y, 17.0, 8.5, 5);
        fillStroke(cr, rgb(0xff4fa8, 0.85), rgb(0xa0105a), 2.0);
        line(cr, {kEye.x - 14.0, kEye.y - 3.0}, {kCx - 30.0, kEye.y - 6.0}, kDarkInk, 2.2);
        line(cr, {kEye.x + 14.0, kEye.y - 3.0}, {kCx + 30.0, kEye.y - 6.0}, kDarkInk, 2.2);
        sparkle(cr, kEye.x + 6.0, kEye.y - 6.0, 8.0, kWhite);
        const Colour stars[] = {rgb(0x4ad8ff), rgb(0xfff04a), rgb(0x9aff5a), rgb(0xff7ad8)};
        const Point places[] = {{12.0, 70.0}, {108.0, 66.0}, {16.0, 104.0}, {104.0, 104.0}};
        for (int i = 0; i < 4; ++i) {
            // The two arrays are read with the same index, so both need at least four entries. The
            // last argument grows by 15 per star, from 0 to 45.
            star(cr, places[i].x, places[i].y, 7.0, 3.0, 5, i * 15.0);
            fill(cr, stars[i]);
        }
    }
}

// The balls and jewels follow the crown because they are painted on top of it, and the hand comes
// last so that it closes over the sceptre. The cape is Behind, and the fur band is cut to the
// shell.
void king(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::Behind) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 34.0, 52.0);
        cairo_curve_to(cr, 16.0, 70.0, 8.0, 96.0, 12.0, 110.0);
        cairo_curve_to(cr, 40.0, 118.0, 80.0, 118.0, 108.0, 110.0);
        cairo_curve_to(cr, 112.0, 96.0, 104.0, 70.0, 86.0, 52.0);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xd8283a), rgb(0x7a1020), 2.2);
    } else if (layer == Layer::OnBody) {
        cairo_rectangle(cr, 0.0, 86.0, 120.0, 10.0);
        fill(cr, kWhite);
        for (int i = 0; i < 6; ++i) {
            circle(cr, 32.0 + i * 11.0, 91.0, 1.6);
            fill(cr, kDarkInk);
        }
    } else {
        polygon(cr, {{38.0, 38.0},
                     {36.0, 12.0},
                     {48.0, 24.0},
                     {60.0, 6.0},
                     {72.0, 24.0},
                     {84.0, 12.0},
                     {82.0, 38.0}});
        fillStroke(cr, kGold, kGoldLine, 2.2);
        for (const Point p : {Point{36.0, 11.0}, Point{60.0, 5.0}, Point{84.0, 11.0}}) {
            circle(cr, p.x, p.y, 3.2);
            fillStroke(cr, rgb(0xfff3b0), kGoldLine, 1.2);
        }
        circle(cr, 60.0, 30.0, 4.0);
        fillStroke(cr, rgb(0xe8334a), rgb(0x8a1426), 1.2);
        circle(cr, 47.0, 32.0, 2.8);
        fill(cr, rgb(0x3a8ae8));
        circle(cr, 73.0, 32.0, 2.8);
        fill(cr, rgb(0x3ac87a));
        for (const double side : {-1.0, 1.0}) {
            SavedState state(cr);
            // Both halves of the moustache begin at x 0 in their own coordinates, which is kCx, so
            // the mirrored pair meets in the middle without a gap.
            cairo_translate(cr, kCx, 74.0);
            cairo_scale(cr, side, 1.0);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 0.0, -1.0);
            cairo_curve_to(cr, 6.0, -5.0, 14.0, -4.0, 16.0, -9.0);
            cairo_curve_to(cr, 18.0, -2.0, 10.0, 4.0, 0.0, 2.0);
            cairo_close_path(cr);
            fillStroke(cr, rgb(0x7a4a20), rgb(0x3a2010), 1.4);
        }
        line(cr, {100.0, 96.0}, {108.0, 50.0}, kGoldLine, 4.0);
        line(cr, {100.0, 96.0}, {108.0, 50.0}, kGold, 2.4);
        circle(cr, 108.0, 47.0, 5.0);
        fillStroke(cr, rgb(0xe8334a), rgb(0x8a1426), 1.4);
        hand(f, {101.0, 88.0}, 5.5);
    }
}

void rotten(const Flea& f, Layer layer) {
    cairo_t* cr = f.cr;
    if (layer == Layer::OnBody) {
        for (const Point p : {Point{38.0, 88.0}, Point{78.0, 40.0}, Point{84.0, 92.0}, Point{50.0, 100.0},
                              Point{34.0, 60.0}}) {
            circle(cr, p.x, p.y, 4.5);
            fill(cr, rgb(0x5a4a24, 0.6));
        }
        circle(cr, 70.0, 98.0, 7.0);
        fill(cr, rgb(0x7a9a3a, 0.5));
    } else if (layer == Layer::Front) {
        // At 0.5 the edge of the lid passes through the centre of the eye, where the chord is
        // widest. sadMouth relies on this kind having the eye only; otherwise the ordinary mouth
        // would show as well.
        eyelid(f, 0.5);
        sadMouth(f);
        for (const double x : {36.0, 60.0, 84.0}) {
            curve(cr, {x, 30.0}, {x - 5.0, 24.0}, {x + 5.0, 18.0}, {x, 12.0}, rgb(0x7a9a3a, 0.85), 2.4);
        }
        for (const Point p : {Point{16.0, 26.0}, Point{104.0, 40.0}}) {
            ellipse(cr, p.x - 3.0, p.y - 4.0, 4.0, 2.6);
            fillStroke(cr, rgb(0xffffff, 0.8), rgb(0x6a6a7a), 1.0);
            ellipse(cr, p.x + 3.0, p.y - 4.0, 4.0, 2.6);
            fillStroke(cr, rgb(0xffffff, 0.8), rgb(0x6a6a7a), 1.0);
            ellipse(cr, p.x, p.y, 3.4, 2.6);
            fill(cr, kDarkInk);
        }
        // The pattern is 2 on and 3 off. cairo copies it during the call, so the temporary array
        // may go at once. The setting stays on the context until it is changed, hence the reset to
        // a solid line afterwards.
        cairo_set_dash(cr, std::array<double, 2>{2.0, 3.0}.data(), 2, 0.0);
        curve(cr, {20.0, 28.0}, {30.0, 40.0}, {10.0, 44.0}, {8.0, 36.0}, rgb(0x4a4a5a, 0.7), 1.2);
        cairo_set_dash(cr, nullptr, 0, 0.0);
    }
}

// The place in the table is the kind number, so the order has to match the look table; pompadour,
// for one, is kind 12. Entries missing at the end would compile and become null pointers. A new
// everyday kind needs the size, this list and kLastEverydayKind changed together.
const std::array<Costume, 31> kCostumes = {
    none,   rock,       prettyLegs, muscles,   perfectBody, clones,    budgie, cat,
    dog,    baby,       oldMan,     rooster,   pompadour,   salaryman, daruma, bulb,
    drunk,  samurai,    punk,       shark,     zombie,      tomato,    alien,  ghost,
    sickly, thunderOni, archangel,  archdevil, fever,       king,      rotten,
};

}  // namespace

// There is no range check here: paintCostume has already limited kind to 0 up to
// kLastEverydayKind. A negative number would become a huge index in the cast.
void paintEverydayCostume(int kind, const Flea& f, Layer layer) {
    kCostumes[static_cast<std::size_t>(kind - 0)](f, layer);
}

}  // namespace assetgen::flea
