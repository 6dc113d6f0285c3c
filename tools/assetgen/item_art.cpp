/*
 * Draws the shop items with cairo from fixed coordinates, each family in its own box whose size
 * comes from the header. The public painters seed a Dice from family and index and hand it to an
 * "Into" function, so an item's random details repeat wherever it is drawn; the tank front uses no
 * dice. paintItemIcon scales those same painters into a square, and paintShopItem puts that icon
 * on a tile with grade stars and a price band. Later shapes cover earlier ones, so the order of
 * drawing is part of the design.
 */
#include "item_art.h"

#include <cmath>
#include <string>

#include "flea_art.h"
#include "ui_style.h"

namespace assetgen {

namespace {

// The tank in its own picture: an open top, a thin rim, water from kSurface, gravel from
// kFloor and a base from kBase.
constexpr double kRimTop = 64;
constexpr double kRimBottom = 82;
constexpr double kSurface = 128;
// The gravel is 56 deep, from here to kBase.
constexpr double kFloor = 700;
constexpr double kBase = 756;
// With posts 24 wide at both sides, the inside of the tank runs from x 32 to 668, which is 636
// across.
constexpr double kPostLeft = 8;
constexpr double kPostRight = 692;
constexpr double kPostWidth = 24;

// The colours of one tank. tankStyle fills them by position, so reordering the fields would swap
// colours without a compile error. The front uses the two frame colours and the back uses the
// other four.
struct TankStyle {
    Colour frameLight;
    Colour frameDark;
    Colour waterTop;
    Colour waterBottom;
    Colour sand;
    Colour plants;
};

// Back and front each call this with the same index, which is how two separately drawn pictures
// come to match. Index 0, and a number outside 1 to 3, gets the basic tank.
TankStyle tankStyle(int index) {
    switch (index) {
        case 1:  // cute: pastel pink with hearts
            return {rgb(0xffc4dc), rgb(0xf06a9a), rgb(0xcff4ff),
                    rgb(0x6ab8ee), rgb(0xffc8d8), rgb(0xff8fb8)};
        case 2:  // silver
            return {rgb(0xf2f5fa), rgb(0x7c889a), rgb(0x9ee0f6),
                    rgb(0x1f6cb4), rgb(0xeef0f2), rgb(0x4a8ab0)};
        case 3:  // gold
            return {rgb(0xffe78a), rgb(0xc08a1c), rgb(0xbff0ff),
                    rgb(0x2f8fd0), rgb(0xffe08a), rgb(0x58b878)};
        default:  // basic
            return {rgb(0x7d8aa2), rgb(0x3c465a), rgb(0xaee8f8),
                    rgb(0x3a9ad6), rgb(0xd8b47c), rgb(0x3f9a80)};
    }
}

// Works from far to near: air, water, faint plants, the tank's own decoration, then gravel. The
// steps draw from one dice in sequence, so adding or removing a draw changes the random details
// that come after it.
void paintTankBackInto(cairo_t* cr, int index, Dice& dice) {
    const TankStyle style = tankStyle(index);
    const double left = kPostLeft + kPostWidth;
    const double right = kPostRight - kPostWidth;
    const double width = right - left;
    // Air between the rim and the water.
    cairo_rectangle(cr, left, kRimBottom, width, kSurface - kRimBottom);
    fill(cr, rgb(0xffffff, 0.28));
    waterScene(cr, left, kSurface, width, kBase - kSurface, style.waterTop, style.waterBottom, dice, 10);
    // Far-away plants and rocks against the back glass.
    for (int i = 0; i < 14; ++i) {
        const double x = left + dice.real(0.0, 1.0) * width;
        const double h = dice.real(120, 300);
        // The blades start 10 below the gravel line, and the gravel is painted later, so their cut
        // ends do not show.
        weedBlade(cr, x, kFloor + 10, h, dice.real(-30, 30), dice.real(18, 30),
                  withAlpha(style.plants, 0.35));
    }
    if (index == 1) {
        for (int i = 0; i < 4; ++i) {
            const double x = left + 80 + i * 150;
            circle(cr, x, kFloor - 20, 34);
            fill(cr, rgb(0xff9ac0, 0.35));
            circle(cr, x + 30, kFloor - 40, 22);
            fill(cr, rgb(0xffb0d0, 0.35));
        }
    } else if (index == 2) {
        for (int i = 0; i < 3; ++i) {
            // Rocks are centred at x 132, 352 and 572 and reach 90 to each side, so they span 42
            // to 662 and stay between the posts.
            const double x = left + 100 + i * 220;
            ellipse(cr, x, kFloor - 10, 90, 50);
            fill(cr, rgb(0x1a4a7a, 0.25));
        }
    } else if (index == 3) {
        for (int i = 0; i < 24; ++i) {
            // Heights run from 148 to 648, which keeps the sparkles below the surface at 128 and
            // above the gravel at 700.
            sparkle(cr, left + dice.real(0.0, 1.0) * width, kSurface + dice.real(20, 520), dice.real(8, 18),
                    rgb(0xfff4a0, 0.75));
        }
    }
    // Painted after the plants, hearts and rocks so that it buries their lower edges; the pink
    // tank's coloured pebbles must come after it to lie on top.
    sandFloor(cr, left, kFloor, width, kBase, style.sand, dice, 260);
    if (index == 1) {
        for (int i = 0; i < 60; ++i) {
            const Colour candy[] = {rgb(0xff8fb8), rgb(0x8fe0c8), rgb(0xfff08a), rgb(0xb8a0ff)};
            circle(cr, left + dice.real(0.0, 1.0) * width, kFloor + dice.real(12, 52), dice.real(3, 6));
            // The colour goes by turn and not by dice, so the 60 pebbles split into 15 of each
            // colour.
            fill(cr, candy[i % 4]);
        }
    }
}

// Lays the shape once for the gradient and again for the outline. The gradient runs over the
// piece's own height, so the thin rim and the tall posts both go from light at their top to dark
// at their foot.
void framePiece(cairo_t* cr, double x, double y, double w, double h, double radius,
                const TankStyle& style) {
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h, style.frameLight, style.frameDark);
    roundedRect(cr, x, y, w, h, radius);
    stroke(cr, darken(style.frameDark, 0.3), 2.5);
}

// The glass layer that goes over the fleas. It paints only thin see-through marks inside the
// frame, so what lies behind stays visible, and the solid parts keep to the rim, posts and base.
void paintTankFrontInto(cairo_t* cr, int index) {
    const TankStyle style = tankStyle(index);
    const double left = kPostLeft + kPostWidth;
    const double right = kPostRight - kPostWidth;
    // The glass: a few soft reflections; everything else stays clear.
    polygon(
        cr,
        {{left + 30, kRimBottom}, {left + 90, kRimBottom}, {left + 10, kBase - 200}, {left, kBase - 260}});
    fill(cr, rgb(0xffffff, 0.16));
    polygon(cr, {{left + 110, kRimBottom},
                 {left + 130, kRimBottom},
                 {left + 40, kBase - 260},
                 {left + 30, kBase - 280}});
    fill(cr, rgb(0xffffff, 0.14));
    // The bar starts at y 112 and is 584 tall, so it ends at 696, just above the gravel.
    cairo_rectangle(cr, right - 26, kRimBottom + 30, 8, kBase - kRimBottom - 90);
    fill(cr, rgb(0xffffff, 0.14));
    // The water's surface.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, left, kSurface);
    for (int i = 0; i < 12; ++i) {
        const double x0 = left + (right - left) * i / 12.0;
        const double x1 = left + (right - left) * (i + 1) / 12.0;
        // Each of the 12 waves is 53 wide, rising towards its first control point and dipping
        // towards its second. Both ends lie on kSurface and slope by 5 over 15.9, so neighbouring
        // waves join without a corner.
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, kSurface - 5, x0 + (x1 - x0) * 0.7, kSurface + 5, x1,
                       kSurface);
    }
    stroke(cr, rgb(0xffffff, 0.7), 3.0);
    cairo_rectangle(cr, left, kSurface - 8, right - left, 8);
    fill(cr, rgb(0xffffff, 0.12));

    framePiece(cr, kPostLeft, kRimTop, kPostRight - kPostLeft, kRimBottom - kRimTop, 8, style);
    // Posts follow the rim so that they cover its ends. They run from y 64 down to 812.
    framePiece(cr, kPostLeft, kRimTop, kPostWidth, kTankH - kRimTop - 8, 10, style);
    framePiece(cr, kPostRight - kPostWidth, kRimTop, kPostWidth, kTankH - kRimTop - 8, 10, style);
    // The base spans y 756 to 816 and comes after the posts, which hides their feet at 812.
    framePiece(cr, 0, kBase, kTankW, kTankH - kBase - 4, 16, style);
    line(cr, {14, kBase + 8}, {kTankW - 14, kBase + 8}, rgb(0xffffff, 0.55), 3);

    // Each tank's own finish on its base.
    const double baseMid = (kBase + kTankH - 4) / 2.0;
    if (index == 1) {
        for (int i = 0; i < 7; ++i) {
            // Centres run from x 80 to 620, even about the middle at 350. The base's mid height
            // works out as (756 + 816) / 2 = 786.
            heart(cr, 80 + i * 90, baseMid, 26);
            fillStroke(cr, rgb(0xffffff), rgb(0xd04a7a), 2);
        }
    } else if (index == 2) {
        for (int i = 0; i < 8; ++i) {
            circle(cr, 40 + i * 88.5, baseMid, 5);
            fillStroke(cr, rgb(0xffffff), rgb(0x5a6678), 1.5);
        }
    } else if (index == 3) {
        for (int i = 0; i < 5; ++i) {
            const double x = 110 + i * 120;
            polygon(cr, {{x, baseMid - 16}, {x + 14, baseMid}, {x, baseMid + 16}, {x - 14, baseMid}});
            const Colour gems[] = {rgb(0xff4a6a), rgb(0x4aa8ff), rgb(0x5ae08a)};
            fillStroke(cr, gems[i % 3], rgb(0x8a5a10), 2);
        }
        // The stars sit at the middle of each post, x 20 and 680, and halfway down the rim: 64 + 9
        // = 73.
        for (const double x : {kPostLeft + kPostWidth / 2, kPostRight - kPostWidth / 2}) {
            star(cr, x, kRimTop + 9, 14, 6, 5);
            fillStroke(cr, rgb(0xfff3b0), rgb(0x9a6a10), 2);
        }
    } else {
        roundedRect(cr, kTankW / 2.0 - 60, baseMid - 14, 120, 28, 8);
        fillStroke(cr, rgb(0xdfe6f0), rgb(0x2c3444), 2);
    }
}

// ---- Waterweed ----------------------------------------------------------------------------

void mound(cairo_t* cr, double cx, double bottom, double w, Colour sand) {
    ellipse(cr, cx, bottom - 6, w / 2.0, 16);
    fillVertical(cr, bottom - 22, bottom + 10, lighten(sand, 0.2), darken(sand, 0.15));
}

// Stems root 12 above the foot of the box. Cases 1 to 3 have their own plants, and other indexes,
// 0 among them, get eelgrass.
void paintWaterweedInto(cairo_t* cr, int index, Dice& dice) {
    const double bottom = kWeedH - 12;
    switch (index) {
        case 1: {
            // Broad round leaves on short stems.
            const Colour leaf = rgb(0x2f8a4a);
            for (int i = 0; i < 8; ++i) {
                // The stems fan from -135 to about -45 degrees, each nudged by up to 3. Since y
                // grows downwards, -90 points straight up.
                const double angle = -135 + i * 12.9 + dice.real(-3, 3);
                const double a = angle * kPi / 180.0;
                // The squared sine makes the plant domed: a stem pointing straight up gains the
                // full 105 and reaches 145 to 160, while one at 45 degrees gains 52.5 and reaches
                // 92.5 to 107.5.
                const double length = dice.real(40, 55) + 105 * std::sin(-a) * std::sin(-a);
                const Point tip = {110 + length * std::cos(a), bottom + length * std::sin(a)};
                curve(cr, {110, bottom}, {110, bottom - length * 0.4}, {tip.x, tip.y + 20}, tip,
                      rgb(0x3a6a2a), 4);
                // The state lives for one turn of the loop, so the move and turn below apply to
                // this leaf alone and the next stem starts from the plant's own coordinates.
                SavedState state(cr);
                cairo_translate(cr, tip.x, tip.y);
                // The leaf is drawn pointing up, so a quarter turn is added to line it up with its
                // stem: at -90 degrees the turn comes to zero.
                cairo_rotate(cr, a + kPi / 2.0);
                ellipse(cr, 0, -15, 17, 27);
                fillStroke(cr, i % 2 == 0 ? leaf : lighten(leaf, 0.15), darken(leaf, 0.4), 2);
                line(cr, {0, 8}, {0, -37}, rgb(0xbfe8a0, 0.8), 2);
            }
            mound(cr, 110, kWeedH, 150, rgb(0xc8a070));
            break;
        }
        case 2: {
            // A fern with round moss balls at its foot.
            const Colour fern = rgb(0x3c9a3a);
            for (int i = 0; i < 6; ++i) {
                const double x = 60 + i * 22.0;
                const double h = dice.real(170, 280);
                const double sway = dice.real(-40, 40);
                cairo_new_sub_path(cr);
                cairo_move_to(cr, x - 7, bottom);
                // The outline goes up the left side and back down the right. The sides stand 14
                // apart at the foot and meet at the tip, which sway moves sideways.
                cairo_curve_to(cr, x - 16 + sway * 0.3, bottom - h * 0.5, x - 6 + sway, bottom - h * 0.8,
                               x + sway, bottom - h);
                cairo_curve_to(cr, x + 6 + sway, bottom - h * 0.8, x + 16 + sway * 0.3, bottom - h * 0.5,
                               x + 7, bottom);
                cairo_close_path(cr);
                fillStroke(cr, i % 2 ? fern : lighten(fern, 0.15), darken(fern, 0.35), 2);
                for (int k = 1; k < 6; ++k) {
                    const double t = k / 6.0;
                    // Squaring t keeps the ribs near the root almost straight above it and moves
                    // them more towards the tip. With a sway of 40, the rib at half height shifts
                    // 10 and the top one, at 5/6, about 28.
                    const double px = x + sway * t * t;
                    const double py = bottom - h * t;
                    line(cr, {px, py}, {px - 10, py - 8}, darken(fern, 0.3), 1.4);
                    line(cr, {px, py}, {px + 10, py - 8}, darken(fern, 0.3), 1.4);
                }
            }
            // The largest ball, at x 100, is listed last so that it lies in front of the other
            // two.
            for (const Point p :
                 {Point{50, bottom - 18}, Point{150, bottom - 22}, Point{100, bottom - 12}}) {
                const double r = p.x == 100 ? 26 : 22;
                circle(cr, p.x, p.y, r);
                fillRadial(cr, p.x - r * 0.3, p.y - r * 0.3, r * 1.3, rgb(0x8ad86a), rgb(0x2f7a2a));
                for (int k = 0; k < 26; ++k) {
                    const double a = k * 2.0 * kPi / 26.0;
                    // Short hairs cross the edge of the ball, from 0.85 of the radius to 3 beyond
                    // it. For a radius of 22 that is 18.7 to 25.
                    line(cr, {p.x + r * 0.85 * std::cos(a), p.y + r * 0.85 * std::sin(a)},
                         {p.x + (r + 3) * std::cos(a), p.y + (r + 3) * std::sin(a)}, rgb(0x4aa040), 2);
                }
            }
            break;
        }
        case 3: {
            // Red stems with small leaves and pink flowers.
            for (int i = 0; i < 6; ++i) {
                const double x = 40 + i * 28.0;
                const double h = dice.real(180, 290);
                const double sway = dice.real(-25, 25);
                curve(cr, {x, bottom}, {x, bottom - h * 0.4}, {x + sway, bottom - h * 0.7},
                      {x + sway, bottom - h}, rgb(0x9a3a2a), 3);
                // Nine pairs of leaves at 0.1 to 0.9 of the height leave the root bare for the
                // sand and the tip free for the flower.
                for (int k = 1; k <= 9; ++k) {
                    const double t = k / 10.0;
                    const double px = x + sway * t * t;
                    const double py = bottom - h * t;
                    for (const double side : {-1.0, 1.0}) {
                        ellipse(cr, px + side * 8, py, 9, 4);
                        fill(cr, mix(rgb(0xf06a3a), rgb(0xffb03a), t));
                    }
                }
                // Every other stem flowers, so three of the six do.
                if (i % 2 == 0) {
                    blossom(cr, x + sway, bottom - h - 6, 30, rgb(0xffa8d0), false);
                }
            }
            for (int i = 0; i < 5; ++i) {
                sparkle(cr, dice.real(20, 200), dice.real(20, 200), dice.real(10, 18), rgb(0xffffff, 0.9));
            }
            mound(cr, 110, kWeedH, 190, rgb(0xc8a070));
            break;
        }
        default: {
            // Long ribbons of eelgrass.
            for (int i = 0; i < 9; ++i) {
                const double x = 40 + i * 18.0;
                // Ribbons root at y 322, within the mound's 308 to 340. The longest, 310, reaches
                // up to y 12 and stays in the box.
                weedBlade(cr, x, bottom + 4, dice.real(190, 310), dice.real(-40, 40), 20,
                          i % 2 ? rgb(0x5ac85a) : rgb(0x3fae52));
            }
            mound(cr, 110, kWeedH, 170, rgb(0xc8a070));
            break;
        }
    }
}

// ---- Ornaments ----------------------------------------------------------------------------

void stone(cairo_t* cr, double cx, double cy, double rx, double ry, Colour colour) {
    ellipse(cr, cx, cy, rx, ry);
    fillRadial(cr, cx - rx * 0.3, cy - ry * 0.4, std::max(rx, ry) * 1.4, lighten(colour, 0.35),
               darken(colour, 0.2));
    ellipse(cr, cx, cy, rx, ry);
    stroke(cr, darken(colour, 0.45), 2.5);
}

void paintOrnamentInto(cairo_t* cr, int index, Dice& dice) {
    const double bottom = kOrnamentH - 8;
    // Comes first so that the ornament stands on its shadow.
    shadow(cr, 110, bottom, 100, 12, 0.3);
    switch (index) {
        case 1: {
            // A clay pot lying on its side: a cosy home.
            SavedState state(cr);
            ellipse(cr, 100, bottom - 62, 88, 58);
            fillVertical(cr, bottom - 120, bottom, rgb(0xe89a62), rgb(0xa8582a));
            ellipse(cr, 100, bottom - 62, 88, 58);
            stroke(cr, rgb(0x6a3414), 3);
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, 100, bottom - 62, 60 + i * 10, -0.35 * kPi, 0.35 * kPi);
                stroke(cr, rgb(0xffd0a0, 0.45), 3);
            }
            ellipse(cr, 44, bottom - 62, 34, 50);
            fillStroke(cr, rgb(0xc8703a), rgb(0x6a3414), 3);
            // The dark opening lies 2 to the right of the clay rim's centre, which leaves the rim
            // 12 wide on the left and 8 on the right.
            ellipse(cr, 46, bottom - 62, 24, 38);
            fill(cr, rgb(0x3a1a10));
            for (int i = 0; i < 5; ++i) {
                weedBlade(cr, 140 + i * 12, bottom - 100, dice.real(30, 50), dice.real(-10, 10), 10,
                          rgb(0x4cb860));
            }
            break;
        }
        case 2: {
            // A little castle with red flags.
            const Colour wall = rgb(0xc9ccd6);
            // This colour hides the function of the same name for the rest of the case, hence the
            // assetgen:: before the calls to line below.
            const Colour line = rgb(0x5a6070);
            for (const double x : {38.0, 182.0}) {
                cairo_rectangle(cr, x - 26, bottom - 150, 52, 150);
                fillStroke(cr, wall, line, 3);
                polygon(cr, {{x - 32, bottom - 150}, {x, bottom - 200}, {x + 32, bottom - 150}});
                fillStroke(cr, rgb(0x4a7ae0), rgb(0x2a3a80), 3);
                assetgen::line(cr, {x, bottom - 200}, {x, bottom - 218}, line, 2.5);
                polygon(cr, {{x, bottom - 218}, {x + 18, bottom - 212}, {x, bottom - 206}});
                fill(cr, rgb(0xf04a4a));
                roundedRect(cr, x - 7, bottom - 126, 14, 22, 7);
                fill(cr, rgb(0x3a3a50));
            }
            // The middle wall spans x 56 to 164 and comes after the towers, overlapping each by 8
            // so that no gap shows.
            cairo_rectangle(cr, 56, bottom - 110, 108, 110);
            fillStroke(cr, lighten(wall, 0.1), line, 3);
            for (int i = 0; i < 5; ++i) {
                cairo_rectangle(cr, 56 + i * 24, bottom - 124, 14, 16);
                fillStroke(cr, lighten(wall, 0.1), line, 2.5);
            }
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 92, bottom);
            cairo_line_to(cr, 92, bottom - 40);
            // From pi to 2 pi the arc passes over the top, because y grows downwards. Its radius
            // of 18 makes it start at x 92 and end at 128, right on the two door posts.
            cairo_arc(cr, 110, bottom - 40, 18, kPi, 2 * kPi);
            cairo_line_to(cr, 128, bottom);
            cairo_close_path(cr);
            fillStroke(cr, rgb(0x8a5a30), rgb(0x4a2a10), 2.5);
            for (int i = 0; i < 6; ++i) {
                // The remainder picks the column and the whole-number division the row: i = 4
                // gives column 1, row 1, a mark from x 98 to 114 at y 148. That lower row clears
                // the top of the gate, at 154.
                assetgen::line(cr, {62.0 + (i % 3) * 36, bottom - 90 + (i / 3) * 26.0},
                               {78.0 + (i % 3) * 36, bottom - 90 + (i / 3) * 26.0}, rgb(0x9aa0b0), 2);
            }
            break;
        }
        case 3: {
            // A golden water flea on a marble stand.
            roundedRect(cr, 40, bottom - 56, 140, 56, 8);
            fillVertical(cr, bottom - 56, bottom, rgb(0xffffff), rgb(0xc8ccd8));
            roundedRect(cr, 40, bottom - 56, 140, 56, 8);
            stroke(cr, rgb(0x7a8090), 3);
            // The slab sticks out 10 past the block on both sides and overlaps its top by 4, so
            // the two read as one stand.
            roundedRect(cr, 30, bottom - 66, 160, 14, 6);
            fillStroke(cr, rgb(0xf4f4f8), rgb(0x7a8090), 2.5);
            paintPlainFleaAt(cr, rgb(0xffcc33), {110, bottom - 118}, 1.05);
            for (int i = 0; i < 6; ++i) {
                sparkle(cr, dice.real(20, 200), dice.real(10, 120), dice.real(12, 22), rgb(0xfff6b0));
            }
            break;
        }
        default: {
            // A heap of smooth stones with moss.
            stone(cr, 70, bottom - 34, 60, 36, rgb(0xa8a49c));
            stone(cr, 158, bottom - 30, 50, 30, rgb(0xc2b49a));
            stone(cr, 116, bottom - 84, 46, 34, rgb(0x9aa0a8));
            stone(cr, 52, bottom - 92, 28, 20, rgb(0xc8c0b0));
            for (const Point p :
                 {Point{96, bottom - 114}, Point{40, bottom - 66}, Point{176, bottom - 56}}) {
                for (int k = 0; k < 4; ++k) {
                    weedBlade(cr, p.x - 9 + k * 6, p.y + 4, dice.real(14, 26), dice.real(-6, 6), 6,
                              rgb(0x5ab84a));
                }
            }
            break;
        }
    }
}

// ---- Water purifiers ------------------------------------------------------------------------

void risingBubbles(cairo_t* cr, double x, double bottom, Dice& dice) {
    for (int i = 0; i < 6; ++i) {
        bubble(cr, x + dice.real(-8, 8), bottom - i * 16.0, 3.5 + i * 0.6);
    }
}

// Purifiers place their cups at x 12, so a cup covers x 4 to 20 and meets a body whose left side
// is at 20.
void suctionCup(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 8, 12);
    fillStroke(cr, rgb(0xe8f4ff, 0.85), rgb(0x7a90a8), 2);
}

void paintPurifierInto(cairo_t* cr, int index, Dice& dice) {
    switch (index) {
        case 1: {
            // A clear box filter: cotton over charcoal.
            suctionCup(cr, 12, 70);
            suctionCup(cr, 12, 190);
            roundedRect(cr, 20, 56, 96, 190, 10);
            fillStroke(cr, rgb(0xe8f8ff, 0.65), rgb(0x5a7a98), 3);
            cairo_rectangle(cr, 26, 150, 84, 88);
            fill(cr, rgb(0x3a3a44));
            for (int i = 0; i < 20; ++i) {
                // Specks keep 6 away from the top and bottom of the charcoal, as much as their
                // largest radius, so none rises into the cotton above.
                circle(cr, dice.real(30, 106), dice.real(156, 232), dice.real(3, 6));
                fill(cr, rgb(0x5a5a66));
            }
            roundedRect(cr, 26, 80, 84, 68, 8);
            fill(cr, rgb(0xffffff, 0.95));
            roundedRect(cr, 14, 46, 108, 16, 6);
            fillStroke(cr, rgb(0x4a9ad8), rgb(0x24588a), 2.5);
            line(cr, {68, 46}, {68, 0}, rgb(0xa8c8e0, 0.9), 6);
            risingBubbles(cr, 90, 40, dice);
            break;
        }
        case 2: {
            // A blue power filter with a flow nozzle.
            suctionCup(cr, 12, 80);
            suctionCup(cr, 12, 200);
            roundedRect(cr, 20, 40, 90, 210, 18);
            fillVertical(cr, 40, 250, rgb(0x6ac0ff), rgb(0x2a6ac0));
            roundedRect(cr, 20, 40, 90, 210, 18);
            stroke(cr, rgb(0x1a3a7a), 3);
            for (int i = 0; i < 7; ++i) {
                roundedRect(cr, 34, 120 + i * 16.0, 62, 7, 3.5);
                fill(cr, rgb(0x1a3a7a, 0.7));
            }
            circle(cr, 65, 80, 16);
            fillStroke(cr, rgb(0xeaf6ff), rgb(0x1a3a7a), 3);
            circle(cr, 65, 80, 5);
            fill(cr, rgb(0x4ad0ff));
            // The nozzle reaches from x 96 to 126, past the body's right side at 110, and the
            // bubbles start just above it.
            roundedRect(cr, 96, 44, 30, 16, 6);
            fillStroke(cr, rgb(0x4a9ad8), rgb(0x1a3a7a), 2.5);
            risingBubbles(cr, 110, 34, dice);
            break;
        }
        case 3: {
            // The finest purifier: a silver column with a glowing blue light.
            circle(cr, 65, 140, 70);
            // The glow fades to nothing at radius 70, so it has no hard edge. It goes under the
            // column, which is 78 wide, and shows as a halo at the sides.
            fillRadial(cr, 65, 140, 70, rgb(0x9fe8ff, 0.55), rgb(0x9fe8ff, 0.0));
            suctionCup(cr, 12, 70);
            suctionCup(cr, 12, 210);
            roundedRect(cr, 26, 30, 78, 222, 39);
            fillVertical(cr, 30, 252, rgb(0xffffff), rgb(0x9aa4b4));
            roundedRect(cr, 26, 30, 78, 222, 39);
            stroke(cr, rgb(0x5a6474), 3);
            line(cr, {44, 60}, {44, 220}, rgb(0xffffff, 0.9), 6);
            // The light covers the middle of the long white highlight, so it has to be drawn after
            // it.
            roundedRect(cr, 30, 116, 70, 40, 20);
            fillVertical(cr, 116, 156, rgb(0xb8f4ff), rgb(0x2ab8f0));
            roundedRect(cr, 30, 116, 70, 40, 20);
            stroke(cr, rgb(0x1a6aa0), 2.5);
            for (int i = 0; i < 5; ++i) {
                sparkle(cr, dice.real(10, 120), dice.real(20, 250), dice.real(10, 18), rgb(0xffffff, 0.95));
            }
            risingBubbles(cr, 65, 26, dice);
            break;
        }
        default: {
            // A plain sponge filter on the glass.
            suctionCup(cr, 12, 150);
            // The sponge's body starts at x 36, away from the cup, so this arm joins them. The
            // body is painted later and covers the arm's end at 44.
            line(cr, {16, 150}, {44, 150}, rgb(0x8aa0b8), 5);
            line(cr, {66, 96}, {66, 0}, rgb(0xc8dcec, 0.9), 7);
            roundedRect(cr, 36, 96, 60, 130, 22);
            fillVertical(cr, 96, 226, rgb(0x5a5a66), rgb(0x2a2a34));
            for (int i = 0; i < 40; ++i) {
                circle(cr, dice.real(42, 90), dice.real(102, 220), dice.real(1.5, 3));
                fill(cr, rgb(0x1a1a22));
            }
            // The outline waits until the specks are in, so they cannot break it.
            roundedRect(cr, 36, 96, 60, 130, 22);
            stroke(cr, rgb(0x1a1a22), 2.5);
            roundedRect(cr, 40, 226, 52, 16, 6);
            fillStroke(cr, rgb(0x4a9ad8), rgb(0x24588a), 2.5);
            risingBubbles(cr, 66, 90, dice);
            break;
        }
    }
}

// ---- Shop pictures ----------------------------------------------------------------------------

Colour familyTint(Family family) {
    switch (family) {
        case Family::Tank:
            return rgb(0xbfe6ff);
        case Family::Ornament:
            return rgb(0xffe0c0);
        case Family::Purifier:
            return rgb(0xc8f2e8);
        case Family::Waterweed:
            return rgb(0xd8f4b8);
    }
    // Reached only by a value outside the enum. Without a default case, a compiler can warn when a
    // new family is left out of the switch.
    return rgb(0xffffff);
}

// Tank 3 gives "item-0-3" and waterweed 2 gives "item-3-2". The family's number is part of the
// seed, so renumbering the enum would change the random details of the items affected.
std::string itemSeed(Family family, int index) {
    return "item-" + std::to_string(static_cast<int>(family)) + "-" + std::to_string(index);
}

}  // namespace

void paintTankBack(cairo_t* cr, int index) {
    Dice dice(itemSeed(Family::Tank, index));
    paintTankBackInto(cr, index, dice);
}

void paintTankFront(cairo_t* cr, int index) {
    paintTankFrontInto(cr, index);
}

void paintWaterweed(cairo_t* cr, int index) {
    Dice dice(itemSeed(Family::Waterweed, index));
    paintWaterweedInto(cr, index, dice);
}

void paintOrnament(cairo_t* cr, int index) {
    Dice dice(itemSeed(Family::Ornament, index));
    paintOrnamentInto(cr, index, dice);
}

void paintPurifier(cairo_t* cr, int index) {
    Dice dice(itemSeed(Family::Purifier, index));
    paintPurifierInto(cr, index, dice);
}

// Looks up the family's box first and then scales by its longer side, so the item keeps its shape.
// A purifier of 130 by 260 at size 118 comes out 59 by 118.
void paintItemIcon(cairo_t* cr, Family family, int index, Point centre, double size) {
    double w = kTankW;
    double h = kTankH;
    switch (family) {
        case Family::Tank:
            break;
        case Family::Ornament:
            w = kOrnamentW;
            h = kOrnamentH;
            break;
        case Family::Purifier:
            w = kPurifierW;
            h = kPurifierH;
            break;
        case Family::Waterweed:
            w = kWeedW;
            h = kWeedH;
            break;
    }
    const double scale = size / std::max(w, h);
    SavedState state(cr);
    // The move comes before the scaling, so it is measured in the caller's units and the painters
    // can then use their own box from its top left corner.
    cairo_translate(cr, centre.x - w * scale / 2.0, centre.y - h * scale / 2.0);
    cairo_scale(cr, scale, scale);
    switch (family) {
        case Family::Tank:
            paintTankBack(cr, index);
            // The fleas go between back and front, so the glass lies over them. Their places are
            // in tank units, between the surface at 128 and the gravel at 700.
            paintPlainFleaAt(cr, rgb(0x9ad8ec), {250, 420}, 1.6);
            paintPlainFleaAt(cr, rgb(0xffb3c8), {470, 520}, 1.4);
            paintTankFront(cr, index);
            break;
        case Family::Ornament:
            paintOrnament(cr, index);
            break;
        case Family::Purifier:
            paintPurifier(cr, index);
            break;
        case Family::Waterweed:
            paintWaterweed(cr, index);
            break;
    }
}

// Needs an index from 0 to 3, which also sets the number of grade stars. The tile runs from 3 to
// 167, so its outline of 3 ends at 168.5, inside the 170 picture.
void paintShopItem(cairo_t* cr, Family family, int index) {
    const Colour tint = familyTint(family);
    roundedRect(cr, 3, 3, 164, 164, 22);
    fill(cr, kWhite);
    roundedRect(cr, 8, 8, 154, 154, 18);
    fillRadial(cr, 85, 70, 110, lighten(tint, 0.6), tint);
    roundedRect(cr, 3, 3, 164, 164, 22);
    stroke(cr, darken(tint, 0.35), 3);
    // Other items stand before a round patch of water; a tank brings its own.
    if (family != Family::Tank) {
        circle(cr, 85, 72, 56);
        fillVertical(cr, 16, 128, rgb(0xc4efff, 0.9), rgb(0x5ab0e8, 0.9));
    }
    paintItemIcon(cr, family, index, {85, 74}, family == Family::Tank ? 128 : 118);
    // Index 0 gets one star and index 3 gets four, at x 20, 37, 54 and 71.
    for (int i = 0; i <= index; ++i) {
        star(cr, 20 + i * 17.0, 20, 8.5, 3.8, 5);
        fillStroke(cr, rgb(0xffd83a), rgb(0xb07a10), 1.5);
    }
    // The game writes the price in white over this band.
    roundedRect(cr, 58, 130, 108, 34, 14);
    fill(cr, rgb(0x2a2448, 0.78));
    paintCoin(cr, 76, 147, 11);
}

}  // namespace assetgen
