/*
 * Paints the game's buttons, coins, bait, syringe and popup panels, and lists them as recipes for
 * the generator. addControlPictures pairs each output path and pixel size with a painter, and a
 * painter uses fixed coordinates that assume exactly that size. Painting goes from back to front,
 * so the order of calls decides what covers what. The painters keep nothing between calls; they
 * share only the cairo context, whose clip and transform are put back by SavedState at the end of
 * a scope. Only the broken syringe draws numbers from its Dice, the other painters ignore theirs.
 */
#include <cmath>
#include <string>

#include "bait_art.h"
#include "flea_art.h"
#include "pictures.h"
#include "ui_style.h"

// Buttons, coins, bait, the syringe and the popup panels.
namespace assetgen {

namespace {

// ---- Buttons --------------------------------------------------------------------------------

void paintStart(cairo_t* cr, Dice&, Language language) {
    glossyButton(cr, 0, 0, 360, 120, 56, palette::kOrange);
    drawText(cr, say(language, "スタート", "Start"), {180, 56}, buttonTextStyle(58, palette::kOrange));
    sparkle(cr, 40, 30, 26, kWhite);
    sparkle(cr, 326, 84, 20, kWhite);
}

// Draws one page in local coordinates and mirrors it for the other, so both halves of the open
// book always match. The flea goes on last, 16 pixels left of the spine, which puts it on the left
// page.
void paintBookIcon(cairo_t* cr, Point centre) {
    for (const double side : {-1.0, 1.0}) {
        // Restored at the end of each pass. Without it the second pass would translate and scale
        // on top of the first, and the right page would land in the wrong place.
        SavedState state(cr);
        cairo_translate(cr, centre.x, centre.y);
        // A side of -1 flips x, so the page drawn from 0 to 36 appears from 0 to -36; a side of 1
        // leaves it as written.
        cairo_scale(cr, side, 1.0);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, -18);
        cairo_curve_to(cr, 10, -26, 26, -26, 36, -20);
        cairo_line_to(cr, 36, 22);
        cairo_curve_to(cr, 26, 16, 10, 16, 0, 24);
        cairo_close_path(cr);
        fillStroke(cr, kWhite, rgb(0x2f7a3a), 3);
        for (int i = 0; i < 3; ++i) {
            line(cr, {22, -10.0 + i * 9}, {31, -10.0 + i * 9}, rgb(0x9ad0a0), 2);
        }
    }
    // The saved state has ended here, so the spine needs the centre added by hand. It comes after
    // both pages to cover the seam where their outlines meet at x 0.
    line(cr, {centre.x, centre.y - 18}, {centre.x, centre.y + 24}, rgb(0x2f7a3a), 3);
    paintFleaAt(cr, 0, {centre.x - 16, centre.y}, 0.26);
}

// The bottle is drawn around its own origin, from y -38 at the cap to 32 at the base, then moved
// and scaled. At scale 0.95 and centre y 52 it runs from about 16 to 82, which keeps it above a
// scene button's label.
void paintBottle(cairo_t* cr, Point centre, double scale, Colour liquid) {
    SavedState state(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, scale, scale);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -9, -30);
    cairo_line_to(cr, -9, -16);
    cairo_curve_to(cr, -28, -8, -28, 30, -16, 32);
    cairo_line_to(cr, 16, 32);
    cairo_curve_to(cr, 28, 30, 28, -8, 9, -16);
    cairo_line_to(cr, 9, -30);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xffffff, 0.9), rgb(0x5a4a6a), 3);
    // The liquid is a separate path shaped by hand to lie just inside the glass, with no clip to
    // hold it. If the outline above changes, these points have to follow.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -22, 4);
    cairo_curve_to(cr, -8, 0, 8, 8, 22, 4);
    cairo_curve_to(cr, 22, 26, 18, 30, 14, 30);
    cairo_line_to(cr, -14, 30);
    cairo_curve_to(cr, -18, 30, -22, 26, -22, 4);
    cairo_close_path(cr);
    fill(cr, liquid);
    // The cap spans y -38 to -28 and so hides the mouth of the neck at -30; it has to be painted
    // after the glass.
    roundedRect(cr, -11, -38, 22, 10, 3);
    fillStroke(cr, rgb(0xc8965a), rgb(0x6a4a2a), 2);
    line(cr, {-15, -6}, {-17, 14}, rgb(0xffffff, 0.9), 3);
}

void paintShopIcon(cairo_t* cr, Point centre) {
    const double x = centre.x;
    const double y = centre.y;
    roundedRect(cr, x - 32, y - 6, 64, 36, 5);
    fillStroke(cr, kWhite, rgb(0xb03a5a), 3);
    roundedRect(cr, x - 10, y + 8, 20, 22, 3);
    fillStroke(cr, rgb(0x9fe3f7), rgb(0xb03a5a), 2.5);
    // Four strips of 18 make an awning 72 wide, from x - 36 to x + 36, which overhangs the 64 wide
    // wall by 4 on each side. Even strips are coloured and odd ones white.
    for (int i = 0; i < 4; ++i) {
        const double x0 = x - 36 + i * 18;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x0, y - 28);
        cairo_line_to(cr, x0 + 18, y - 28);
        cairo_line_to(cr, x0 + 18, y - 12);
        // With y growing downwards, the arc from 0 to pi runs from the right end through the
        // bottom to the left, so the scallop hangs down. Its lowest point is y - 3, below the
        // wall's top edge at y - 6, which it covers.
        cairo_arc(cr, x0 + 9, y - 12, 9, 0, kPi);
        cairo_close_path(cr);
        fillStroke(cr, i % 2 == 0 ? rgb(0xff4a7a) : kWhite, rgb(0xb03a5a), 2.5);
    }
}

// Paints only the base and the label, which is kept low at y 104 to leave the upper part free.
// Callers add their icon afterwards, since the button would otherwise cover it.
void paintSceneButton(cairo_t* cr, Colour colour, const char* label) {
    glossyButton(cr, 0, 0, 130, 130, 36, colour);
    drawTextFitted(cr, label, {65, 104}, 112, buttonTextStyle(25, colour));
}

void paintBookButton(cairo_t* cr, Dice&, Language language) {
    paintSceneButton(cr, rgb(0x5cc46a), say(language, "ずかん", "Book"));
    paintBookIcon(cr, {65, 52});
}

void paintFoodButton(cairo_t* cr, Dice&, Language language) {
    paintSceneButton(cr, palette::kOrange, say(language, "エサ", "Bait"));
    paintBottle(cr, {65, 52}, 0.95, rgb(0x7ad86a));
    sparkle(cr, 98, 30, 16, kWhite);
}

void paintShopButton(cairo_t* cr, Dice&, Language language) {
    paintSceneButton(cr, palette::kPink, say(language, "ショップ", "Shop"));
    paintShopIcon(cr, {65, 54});
}

void paintHelpButton(cairo_t* cr, Dice&) {
    glossyButton(cr, 0, 0, 90, 70, 32, rgb(0xffc23a));
    drawText(cr, "?", {45, 33}, buttonTextStyle(46, rgb(0xffc23a)));
}

void paintBackButton(cairo_t* cr, Dice&) {
    glossyButton(cr, 0, 0, 160, 80, 37, palette::kOrange);
    polygon(cr, {{26, 26}, {14, 37}, {26, 48}});
    fillStroke(cr, kWhite, darken(palette::kOrange, 0.4), 2);
}

// Direction is -1 for left and 1 for right. It mirrors both the tip and the base about x 50: -1
// gives a tip at 10 and a base at 21, 1 gives 90 and 79. Other values would also change the
// arrow's length.
void paintPageButton(cairo_t* cr, double direction) {
    const Colour colour = palette::kSky;
    glossyButton(cr, 4, 4, 92, 92, 46, colour);
    const double tip = 50 + direction * 40;
    polygon(cr, {{tip, 48}, {tip - direction * 11, 38}, {tip - direction * 11, 58}});
    fillStroke(cr, kWhite, darken(colour, 0.4), 2);
}

void paintYesButton(cairo_t* cr, Dice&) {
    glossyButton(cr, 0, 0, 150, 70, 33, palette::kBlue);
}

void paintNoButton(cairo_t* cr, Dice&) {
    glossyButton(cr, 0, 0, 150, 70, 33, palette::kRed);
}

void paintClose(cairo_t* cr, Dice&, Language language) {
    const Colour colour = rgb(0x7a8aa8);
    glossyButton(cr, 0, 0, 180, 60, 28, colour);
    drawText(cr, say(language, "とじる", "Close"), {90, 27}, buttonTextStyle(30, colour));
}

// ---- Coins ------------------------------------------------------------------------------------

void paintCoinPicture(cairo_t* cr, Dice&) {
    paintCoin(cr, 60, 57, 54);
}

void paintCoinPlate(cairo_t* cr, Dice&) {
    roundedRect(cr, 2, 2, 216, 56, 28);
    fill(cr, rgb(0x2a2448, 0.78));
    // The fill above consumed the path, so the same rectangle is built again for the outline.
    roundedRect(cr, 2, 2, 216, 56, 28);
    stroke(cr, rgb(0xffffff, 0.85), 3);
}

// ---- Bait -----------------------------------------------------------------------------------

// A glass vessel: the outline path is built by the caller, the liquid fills below `level`.
void glassWith(cairo_t* cr, cairo_path_t* shape, double level, Colour liquid, Colour edge) {
    // Appending adds to whatever path is current, so a leftover one would be filled along with the
    // glass. The shape is only read here; the caller keeps it and frees it.
    cairo_new_path(cr);
    cairo_append_path(cr, shape);
    fill(cr, rgb(0xffffff, 0.8));
    {
        // The clip has to end before the edge is stroked, or the outer half of that line would be
        // cut away.
        SavedState state(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);
        // Reaches from the level down to 120, the bottom of a bait picture, and leaves the clip to
        // give it the vessel's form. With a level of 70 the rectangle is 50 high.
        cairo_rectangle(cr, 0, level, 120, 120 - level);
        fillVertical(cr, level, 110, lighten(liquid, 0.3), darken(liquid, 0.15));
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, level);
        // One control point lies 5 above the level and the other 5 below, which gives the surface
        // a slight wave. It runs the full width from 0 to 120 and the clip ends it at the glass.
        cairo_curve_to(cr, 40, level - 5, 80, level + 5, 120, level);
        stroke(cr, rgb(0xffffff, 0.7), 3);
    }
    cairo_append_path(cr, shape);
    stroke(cr, edge, 3.5);
}

// Records the path made by build without painting it, so one outline can serve as fill, clip and
// stroke. The build function has to draw on the same context that is passed in. The returned copy
// belongs to the caller, who must release it with cairo_path_destroy.
template <typename BuildPath>
cairo_path_t* shapeOf(cairo_t* cr, BuildPath build) {
    cairo_new_path(cr);
    build();
    cairo_path_t* path = cairo_copy_path(cr);
    // The context still holds the path after the copy; clearing it keeps it out of the next
    // drawing call.
    cairo_new_path(cr);
    return path;
}

// cx is the middle of the cork, while top is its upper edge. The height is fixed at 16 and the
// grain line stops 4 short of each side.
void cork(cairo_t* cr, double cx, double top, double w) {
    roundedRect(cr, cx - w / 2, top, w, 16, 4);
    fillStroke(cr, rgb(0xd4a066), rgb(0x7a4a20), 2.5);
    line(cr, {cx - w / 2 + 4, top + 6}, {cx + w / 2 - 4, top + 6}, rgb(0x9a6a3a), 1.5);
}

// Here grade is the number of stars, counted from 1, unlike the zero-based grade of paintBait.
// They run leftwards from x 108 in steps of 13, twice the outer radius, so neighbours do not
// overlap: five stars stand at 108, 95, 82, 69 and 56.
void gradeStars(cairo_t* cr, int grade) {
    for (int i = 0; i < grade; ++i) {
        star(cr, 108 - i * 13.0, 12, 6.5, 2.8, 5);
        fillStroke(cr, rgb(0xffd83a), rgb(0xb07a10), 1.2);
    }
}

}  // namespace

// Draws one bait in a 120 by 120 space, for grades 0 to 4. Grade 0 has no case of its own and
// takes the default branch, as would a value out of range. It stands outside the unnamed namespace
// so that other source files can call it.
void paintBait(cairo_t* cr, int grade) {
    const Colour edge = rgb(0x4a3a5a);
    shadow(cr, 60, 104, 40, 7, 0.25);
    switch (grade) {
        case 1: {
            cairo_path_t* shape = shapeOf(cr, [cr]() {
                cairo_move_to(cr, 50, 26);
                cairo_line_to(cr, 50, 44);
                cairo_line_to(cr, 24, 96);
                cairo_curve_to(cr, 20, 104, 24, 106, 32, 106);
                cairo_line_to(cr, 88, 106);
                cairo_curve_to(cr, 96, 106, 100, 104, 96, 96);
                cairo_line_to(cr, 70, 44);
                cairo_line_to(cr, 70, 26);
                cairo_close_path(cr);
            });
            glassWith(cr, shape, 70, rgb(0x4aa8f0), edge);
            cairo_path_destroy(shape);
            // The cork covers y 16 to 32 and is 26 wide, so it hides the open mouth of the neck,
            // which is 20 wide and starts at 26. It must follow the glass.
            cork(cr, 60, 16, 26);
            // The bubbles are placed by hand below the liquid level of 70; the highest has its
            // centre at 80 and a radius of 3.5.
            for (const Point p : {Point{50, 88}, Point{66, 80}, Point{74, 94}}) {
                circle(cr, p.x, p.y, 3.5);
                stroke(cr, rgb(0xffffff, 0.9), 2);
            }
            break;
        }
        case 2: {
            cairo_path_t* shape = shapeOf(cr, [cr]() {
                cairo_move_to(cr, 52, 20);
                cairo_line_to(cr, 52, 40);
                cairo_curve_to(cr, 20, 48, 18, 104, 60, 106);
                cairo_curve_to(cr, 102, 104, 100, 48, 68, 40);
                cairo_line_to(cr, 68, 20);
                cairo_close_path(cr);
            });
            glassWith(cr, shape, 62, rgb(0xa45ae8), edge);
            cairo_path_destroy(shape);
            cork(cr, 60, 10, 24);
            cairo_new_sub_path(cr);
            // Three quarters of a turn, from the right through the bottom and the left to the top,
            // which leaves the swirl open at the upper right.
            cairo_arc(cr, 60, 82, 12, 0, 1.5 * kPi);
            stroke(cr, rgb(0xffffff, 0.8), 2.5);
            sparkle(cr, 84, 30, 16, rgb(0xffe45a));
            break;
        }
        case 3: {
            // A capsule of the newest research, glowing.
            circle(cr, 60, 60, 46);
            // The outer colour has an alpha of 0 at the circle's own radius, so the glow fades out
            // without a visible rim.
            fillRadial(cr, 60, 60, 46, rgb(0xff9ad0, 0.6), rgb(0xff9ad0, 0.0));
            // Lives until the end of this case, so the capsule is tilted but the grade stars
            // painted after the switch are not.
            SavedState state(cr);
            cairo_translate(cr, 60, 60);
            // A negative angle turns anticlockwise on screen, because y grows downwards; -0.6
            // radians is about 34 degrees, and the capsule's top leans to the left.
            cairo_rotate(cr, -0.6);
            roundedRect(cr, -18, -42, 36, 84, 18);
            fill(cr, kWhite);
            {
                // A second, inner state holds the clip that rounds the two square halves. It ends
                // before the outline, while the tilt around it stays in force.
                SavedState half(cr);
                roundedRect(cr, -18, -42, 36, 84, 18);
                cairo_clip(cr);
                // The two halves meet at y 0 in the tilted coordinates, each with its own
                // gradient. The line across the middle is drawn later and covers the joint.
                cairo_rectangle(cr, -18, -42, 36, 42);
                fillVertical(cr, -42, 0, rgb(0xff6a9a), rgb(0xe0306a));
                cairo_rectangle(cr, -18, 0, 36, 42);
                fillVertical(cr, 0, 42, rgb(0xfff0f6), rgb(0xe8d8e8));
            }
            roundedRect(cr, -18, -42, 36, 84, 18);
            stroke(cr, edge, 3.5);
            line(cr, {-18, 0}, {18, 0}, edge, 2.5);
            line(cr, {-9, -30}, {-9, -8}, rgb(0xffffff, 0.85), 4);
            break;
        }
        case 4: {
            // A precious rainbow potion in a golden-stoppered bottle.
            cairo_path_t* shape = shapeOf(cr, [cr]() {
                cairo_move_to(cr, 52, 28);
                cairo_line_to(cr, 52, 40);
                cairo_curve_to(cr, 26, 44, 22, 60, 30, 76);
                cairo_curve_to(cr, 18, 96, 34, 108, 60, 106);
                cairo_curve_to(cr, 86, 108, 102, 96, 90, 76);
                cairo_curve_to(cr, 98, 60, 94, 44, 68, 40);
                cairo_line_to(cr, 68, 28);
                cairo_close_path(cr);
            });
            // Follows the same steps as glassWith, which takes only one liquid colour, while this
            // bottle needs six bands.
            cairo_new_path(cr);
            cairo_append_path(cr, shape);
            fill(cr, rgb(0xffffff, 0.8));
            {
                SavedState clip(cr);
                cairo_append_path(cr, shape);
                cairo_clip(cr);
                const Colour bands[] = {rgb(0xff5a7a), rgb(0xffa53a), rgb(0xffe45a),
                                        rgb(0x6ad86a), rgb(0x4aa8f0), rgb(0xa45ae8)};
                for (int i = 0; i < 6; ++i) {
                    // Six bands of 10 start at y 50 and end at 110, just past the bottle's base at
                    // about 106. A band added or removed needs another height to keep the base
                    // covered.
                    cairo_rectangle(cr, 0, 50 + i * 10.0, 120, 10);
                    fill(cr, bands[i]);
                }
            }
            cairo_append_path(cr, shape);
            stroke(cr, rgb(0x8a5a10), 3.5);
            // Freed only now, because the outline above was the last use of the shape.
            cairo_path_destroy(shape);
            // A round golden knob on the stopper: the row of five grade stars runs just above it.
            circle(cr, 60, 24, 4.5);
            fillStroke(cr, rgb(0xffd83a), rgb(0x8a5a10), 2);
            roundedRect(cr, 50, 26, 20, 8, 2);
            fillStroke(cr, rgb(0xffd83a), rgb(0x8a5a10), 2);
            for (const Point p : {Point{22, 30}, Point{100, 40}, Point{98, 96}}) {
                sparkle(cr, p.x, p.y, 16, rgb(0xfff6a0));
            }
            line(cr, {40, 60}, {36, 84}, rgb(0xffffff, 0.85), 4);
            break;
        }
        default: {
            cairo_path_t* shape = shapeOf(cr, [cr]() {
                cairo_move_to(cr, 50, 26);
                cairo_line_to(cr, 50, 42);
                cairo_curve_to(cr, 30, 46, 30, 56, 30, 64);
                cairo_line_to(cr, 30, 98);
                cairo_curve_to(cr, 30, 104, 34, 106, 40, 106);
                cairo_line_to(cr, 80, 106);
                cairo_curve_to(cr, 86, 106, 90, 104, 90, 98);
                cairo_line_to(cr, 90, 64);
                cairo_curve_to(cr, 90, 56, 90, 46, 70, 42);
                cairo_line_to(cr, 70, 26);
                cairo_close_path(cr);
            });
            glassWith(cr, shape, 60, rgb(0x6ad86a), edge);
            cairo_path_destroy(shape);
            cork(cr, 60, 16, 26);
            roundedRect(cr, 38, 70, 44, 24, 5);
            fillStroke(cr, rgb(0xfffaf0), rgb(0x8a7a5a), 2);
            // Turns the leaf about (60, 82), the middle of the label, and is undone before the
            // stars are drawn.
            SavedState leaf(cr);
            cairo_translate(cr, 60, 82);
            cairo_rotate(cr, -0.5);
            ellipse(cr, 0, 0, 10, 5);
            fill(cr, rgb(0x3aa04a));
            break;
        }
    }
    // The grade counts from 0, so the plainest bait still gets one star and grade 4 gets five.
    // Drawn last, the stars lie over any part of the bait they meet.
    gradeStars(cr, grade + 1);
}

namespace {

void paintBaitFrame(cairo_t* cr, Dice&) {
    // Drawn upside down: the game turns it by 180 degrees, so the tail points up at the bait
    // button.
    const Colour border = palette::kOrange;
    // The tail is painted before the body, which then covers its upper end at y 170. The smaller
    // tail further down opens the border between the two.
    polygon(cr, {{372, 170}, {424, 170}, {398, 218}});
    fillStroke(cr, palette::kCream, darken(border, 0.1), 5);
    // A faint shadow that shows past the body by 2 at the right and 6 at the bottom, as the body
    // ends at 656 and 172 and this shape at 658 and 178.
    roundedRect(cr, 2, 2, 656, 176, 44);
    fill(cr, rgb(0x000000, 0.12));
    roundedRect(cr, 0, 0, 656, 172, 44);
    fillStroke(cr, palette::kCream, darken(border, 0.1), 6);
    // Has no outline of its own. It starts at y 166, inside the body, and wipes out the stretch of
    // border along y 172, so that body and tail read as one shape.
    polygon(cr, {{376, 166}, {420, 166}, {398, 206}});
    fill(cr, palette::kCream);
    // Five round places, as many as there are bait pictures. Centres 132 apart with a radius of 62
    // leave a gap of 8 between neighbours.
    for (const double x : {66.0, 198.0, 330.0, 462.0, 594.0}) {
        circle(cr, x, 101, 62);
        fill(cr, rgb(0xffe2b8, 0.7));
    }
}

// ---- The syringe ----------------------------------------------------------------------------

void syringeBarrel(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 8);
    fill(cr, rgb(0xffffff, 0.55));
    {
        SavedState state(cr);
        roundedRect(cr, x, y, w, h, 8);
        // The clip gives the square water rectangle the barrel's rounded lower corners. The water
        // fills the lowest 45 percent: for a barrel at y 64 with a height of 140 it begins at 141.
        cairo_clip(cr);
        cairo_rectangle(cr, x, y + h * 0.55, w, h * 0.45);
        fill(cr, rgb(0x7fd3f0, 0.6));
    }
    // Six marks split the height into seven equal parts and leave out both ends. At a height of
    // 140 they are 20 apart, from 84 to 184 for a barrel that starts at 64.
    for (int i = 1; i < 7; ++i) {
        const double ly = y + h * i / 7.0;
        line(cr, {x + w - 16, ly}, {x + w - 4, ly}, rgb(0x3a5a78, 0.8), 2);
    }
    line(cr, {x + 9, y + 12}, {x + 9, y + h - 12}, rgb(0xffffff, 0.95), 4);
    roundedRect(cr, x, y, w, h, 8);
    stroke(cr, rgb(0x3a5a78), 3);
}

void paintSyringe(cairo_t* cr, Dice&) {
    roundedRect(cr, 14, 2, 52, 12, 5);
    fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
    cairo_rectangle(cr, 35, 14, 10, 50);
    fillStroke(cr, rgb(0xe8eef6), rgb(0x7a8a9a), 2);
    syringeBarrel(cr, 16, 64, 48, 140);
    roundedRect(cr, 18, 66, 44, 10, 3);
    fill(cr, rgb(0x3a3a48));
    // Spans y 56 to 68 and is painted after the rod and the barrel, hiding the joint between them
    // at y 64.
    roundedRect(cr, 0, 56, 80, 12, 6);
    fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
    polygon(cr, {{24, 204}, {56, 204}, {46, 222}, {34, 222}});
    fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
    line(cr, {40, 222}, {40, 256}, rgb(0x7a8a9a), 4);
    // A thinner light line over the dark one leaves a dark edge of about 1 pixel on each side.
    line(cr, {40, 222}, {40, 256}, rgb(0xeef2f8), 1.8);
}

void paintBrokenSyringe(cairo_t* cr, Dice& dice) {
    // The plunger, bent aside.
    {
        SavedState state(cr);
        // Each broken piece is drawn around its own origin, then placed and turned there. A piece
        // can be moved by its translate alone, without touching its points.
        cairo_translate(cr, 70, 40);
        cairo_rotate(cr, -0.35);
        roundedRect(cr, -26, -38, 52, 12, 5);
        fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
        cairo_rectangle(cr, -5, -26, 10, 50);
        fillStroke(cr, rgb(0xe8eef6), rgb(0x7a8a9a), 2);
    }
    // The barrel in two pieces with a jagged break.
    {
        SavedState state(cr);
        cairo_translate(cr, 64, 92);
        cairo_rotate(cr, -0.25);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -24, -24);
        cairo_line_to(cr, 24, -24);
        cairo_line_to(cr, 24, 30);
        cairo_line_to(cr, 12, 22);
        cairo_line_to(cr, 2, 34);
        cairo_line_to(cr, -8, 20);
        cairo_line_to(cr, -24, 30);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xffffff, 0.6), rgb(0x3a5a78), 3);
        roundedRect(cr, -40, -32, 80, 12, 6);
        fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
    }
    {
        SavedState state(cr);
        cairo_translate(cr, 92, 176);
        cairo_rotate(cr, 0.3);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, -24, -40);
        cairo_line_to(cr, -12, -30);
        cairo_line_to(cr, -2, -44);
        cairo_line_to(cr, 10, -32);
        cairo_line_to(cr, 24, -42);
        cairo_line_to(cr, 24, 30);
        cairo_line_to(cr, -24, 30);
        cairo_close_path(cr);
        fillStroke(cr, rgb(0xffffff, 0.6), rgb(0x3a5a78), 3);
        polygon(cr, {{-16, 30}, {16, 30}, {6, 48}, {-6, 48}});
        fillStroke(cr, rgb(0x6ab0f0), rgb(0x24588a), 2.5);
        curve(cr, {0, 48}, {0, 60}, {10, 66}, {22, 64}, rgb(0x7a8a9a), 4);
    }
    // Each number taken moves the dice on, so one more or one fewer here also changes the drops
    // below. The ranges keep splinters inside the 160 by 260 picture: the largest, with s at 12,
    // reaches 7.2 below its centre, so at most 257.2.
    for (int i = 0; i < 7; ++i) {
        const double x = dice.real(16, 144);
        const double y = dice.real(100, 250);
        const double s = dice.real(6, 12);
        polygon(cr, {{x, y - s}, {x + s * 0.7, y + s * 0.4}, {x - s * 0.5, y + s * 0.6}});
        fillStroke(cr, rgb(0xe8f8ff, 0.85), rgb(0x3a5a78), 1.5);
    }
    for (int i = 0; i < 5; ++i) {
        drop(cr, dice.real(20, 140), dice.real(120, 240), dice.real(10, 16));
        fillStroke(cr, rgb(0x9fe0ff, 0.9), rgb(0x3a87c0), 1.5);
    }
    for (const Point p : {Point{24, 60}, Point{136, 80}}) {
        for (int k = 0; k < 3; ++k) {
            // The three marks fan out at -40, 0 and 40 degrees. For the point left of the middle,
            // x 80, half a turn is added so that its marks also face outwards: the middle one runs
            // from x 18 to 8, and on the right from 142 to 152.
            const double a = (k * 40.0 - 40.0) * kPi / 180.0 + (p.x < 80 ? kPi : 0.0);
            line(cr, {p.x + 6 * std::cos(a), p.y + 6 * std::sin(a)},
                 {p.x + 16 * std::cos(a), p.y + 16 * std::sin(a)}, rgb(0xff5a5a), 3);
        }
    }
}

void paintEscape(cairo_t* cr, Dice&, Language language) {
    cairo_new_sub_path(cr);
    const int points = 22;
    // Builds the burst from 44 corners, even ones on the full ellipse and odd ones at 0.86 of it,
    // stepping by pi / 22. This is done by hand because the burst is stretched, 205 wide and 68
    // high from its centre, whereas star takes a single outer radius.
    for (int i = 0; i < points * 2; ++i) {
        const double a = i * kPi / points;
        const double r = (i % 2 == 0) ? 1.0 : 0.86;
        const double x = 215 + 205 * r * std::cos(a);
        const double y = 75 + 68 * r * std::sin(a);
        // The first corner only sets the start, at (420, 75); closing the path later adds the edge
        // from the last corner back to it.
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xfff25a), rgb(0xf08a1a), 5);
    TextStyle shout = headingStyle(58, rgb(0xf0303a));
    shout.outlineWidth = 6;
    if (language == Language::Japanese) {
        drawText(cr, "にげられた！", {212, 72}, shout);
    } else {
        // Clear of the speed lines and the flea on the right.
        drawTextFitted(cr, "Got away!", {206, 72}, 330, shout);
    }
    for (int i = 0; i < 3; ++i) {
        line(cr, {396.0 + i * 3, 46.0 + i * 16}, {380.0 + i * 3, 46.0 + i * 16}, rgb(0x4a4a6a), 3);
    }
    // Painted last, so the flea lies over both the speed lines and the right-hand tip of the
    // burst.
    paintFleaAt(cr, 0, {424, 70}, 0.5, Expression::Surprised);
}

void paintBeaker(cairo_t* cr, Dice&) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 6, 14);
    cairo_line_to(cr, 16, 22);
    cairo_line_to(cr, 16, 94);
    cairo_curve_to(cr, 16, 104, 20, 106, 28, 106);
    cairo_line_to(cr, 80, 106);
    cairo_curve_to(cr, 88, 106, 92, 104, 92, 94);
    cairo_line_to(cr, 92, 16);
    cairo_line_to(cr, 18, 12);
    cairo_close_path(cr);
    // Filling consumes the path, so a copy is kept first for the clip and the outline. The copy is
    // owned here and freed after the outline.
    cairo_path_t* shape = cairo_copy_path(cr);
    fill(cr, rgb(0xffffff, 0.25));
    {
        SavedState state(cr);
        cairo_append_path(cr, shape);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 52, 100, 60);
        fill(cr, rgb(0x7fd3f0, 0.4));
        // Runs from 14 to 94, slightly past the glass walls at 16 and 92, so the clip ends the
        // water line exactly at the glass. The outline needs the clip gone and therefore waits for
        // the end of this scope.
        line(cr, {14, 52}, {94, 52}, rgb(0xffffff, 0.8), 2.5);
    }
    cairo_append_path(cr, shape);
    stroke(cr, rgb(0x5a7a98, 0.95), 3);
    cairo_path_destroy(shape);
    for (int i = 0; i < 4; ++i) {
        line(cr, {74, 36.0 + i * 16}, {86, 36.0 + i * 16}, rgb(0x5a7a98, 0.85), 2);
    }
    line(cr, {26, 30}, {26, 92}, rgb(0xffffff, 0.9), 4);
}

// ---- Panels ---------------------------------------------------------------------------------

void paintDetailPanel(cairo_t* cr, Dice&) {
    panel(cr, 0, 0, 460, 580, 44, palette::kCream, rgb(0xffb86a));
    for (const Point p : {Point{34, 540}, Point{48, 520}, Point{428, 38}, Point{412, 56}}) {
        bubble(cr, p.x, p.y, 7);
    }
}

void checkMark(cairo_t* cr, Point centre) {
    circle(cr, centre.x, centre.y, 46);
    fillStroke(cr, rgb(0x4ccf7a), rgb(0x268a4a), 4);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, centre.x - 22, centre.y + 2);
    cairo_line_to(cr, centre.x - 6, centre.y + 18);
    cairo_line_to(cr, centre.x + 24, centre.y - 16);
    // The path is left open on purpose of its shape: closing it would turn the tick into a
    // triangle.
    stroke(cr, kWhite, 10);
}

// The common base of the three result popups. It leaves the area above the title at y 196 empty,
// and callers paint their emblem there afterwards, since the panel would cover anything drawn
// earlier. Title and note must already be in the given language, which here only chooses how the
// note is set: one fitted line for Japanese, wrapped text otherwise.
void paintResult(cairo_t* cr, Colour colour, Language language, const char* title, const char* note) {
    panel(cr, 0, 0, 500, 400, 44, palette::kCream, colour);
    TextStyle heading = headingStyle(42, darken(colour, 0.25));
    drawTextFitted(cr, title, {250, 196}, 440, heading);
    TextStyle small = bodyTextStyle(23);
    if (language == Language::Japanese) {
        drawTextFitted(cr, note, {250, 256}, 440, small);
    } else {
        // Up to two lines between the title and the panel's dotted border.
        drawTextWrapped(cr, note, {250, 266}, {420, 64}, small);
    }
}

void paintPlaced(cairo_t* cr, Dice&, Language language) {
    paintResult(cr, rgb(0x4cbf74), language, say(language, "設置しました！", "It's in place!"),
                say(language, "水槽にもどって見てみよう", "Go back to the tank and have a look"));
    checkMark(cr, {250, 96});
    sparkle(cr, 180, 60, 24, rgb(0xffd83a));
    sparkle(cr, 320, 120, 20, rgb(0xffd83a));
}

void paintNotEnough(cairo_t* cr, Dice&, Language language) {
    paintResult(cr, palette::kRed, language, say(language, "コインが足りません", "Not enough coins"),
                say(language, "ミジンコをつかまえてコインを集めよう", "Catch water fleas to collect more coins"));
    paintCoin(cr, 250, 96, 44);
    // Both strokes pass through (250, 96), the coin's centre, and must come after the coin to
    // cross it out.
    line(cr, {214, 60}, {286, 132}, rgb(0xf0303a, 0.9), 9);
    line(cr, {286, 60}, {214, 132}, rgb(0xf0303a, 0.9), 9);
}

void paintBaitUsed(cairo_t* cr, Dice&, Language language) {
    paintResult(cr, rgb(0xa45ae8), language, say(language, "エサを使いました！", "Bait is in!"),
                say(language, "めずらしいミジンコが出やすくなるよ", "Rare water fleas will show up more often"));
    // Whichever bait was bought: its grains sinking in a round of water, an ordinary flea
    // swimming up to them. No bottle, so no one bait's picture is shown for all five.
    const Point centre{250, 98};
    circle(cr, centre.x, centre.y, 62);
    // The gradient is centred 20 above the circle's own centre, which places the inner colour in
    // the upper part of the water.
    fillRadial(cr, centre.x, centre.y - 20, 70, palette::kWaterTop, palette::kWaterBottom);
    circle(cr, centre.x, centre.y, 62);
    stroke(cr, rgb(0xffffff, 0.9), 5);
    // Placed by hand to stay within the water without a clip: the outermost, (214, 128), is about
    // 47 from the centre and 8 in radius, so it reaches 55 of 62.
    const Point grains[] = {{222, 62}, {246, 80}, {230, 104}, {258, 54}, {214, 128}};
    for (const Point& grain : grains) {
        circle(cr, grain.x, grain.y, 8);
        fillStroke(cr, rgb(0xf2b45a), rgb(0xb06e2a), 2.5);
    }
    bubble(cr, 276, 132, 6);
    bubble(cr, 290, 114, 4);
    {
        // Limits the half scale to the flea; the sparkles below are given in the popup's own
        // pixels.
        SavedState state(cr);
        cairo_translate(cr, 262, 76);
        cairo_scale(cr, 0.5, 0.5);
        paintFlea(cr, 0, Expression::Calm);
    }
    sparkle(cr, 168, 62, 26, rgb(0xffd83a));
    sparkle(cr, 334, 112, 22, rgb(0xffd83a));
}

}  // namespace

// The sizes here must agree with the coordinates inside each painter, so change both together.
// Painters that take a Language go through addWorded, while the others are added directly as a
// path, a width, a height and a function.
void addControlPictures(PictureRecipes& recipes) {
    addWorded(recipes, "Image/Scenes/Title/Start.png", 360, 120, paintStart);
    addWorded(recipes, "Image/Button/Book_Button.png", 130, 130, paintBookButton);
    addWorded(recipes, "Image/Button/Food_Button.png", 130, 130, paintFoodButton);
    addWorded(recipes, "Image/Button/Shop_Button.png", 130, 130, paintShopButton);
    recipes.push_back({"Image/Button/Help2_Button.png", 90, 70, paintHelpButton});
    recipes.push_back({"Image/Button/Back_bt.png", 160, 80, paintBackButton});
    // A recipe's painter receives only the context and the dice, so a small lambda supplies the
    // direction. The right-hand button does the same with 1.0.
    recipes.push_back(
        {"Image/Button/L_bt.png", 100, 100, [](cairo_t* cr, Dice&) { paintPageButton(cr, -1.0); }});
    recipes.push_back(
        {"Image/Button/R_bt.png", 100, 100, [](cairo_t* cr, Dice&) { paintPageButton(cr, 1.0); }});
    recipes.push_back({"Image/Scenes/Game/Bbt.png", 150, 70, paintYesButton});
    recipes.push_back({"Image/Scenes/Game/Rbt.png", 150, 70, paintNoButton});
    addWorded(recipes, "Image/Popup/Close.png", 180, 60, paintClose);
    recipes.push_back({"Image/Coin/Coin.png", 120, 120, paintCoinPicture});
    recipes.push_back({"Image/Coin/Coin_back.png", 220, 60, paintCoinPlate});
    for (int grade = 0; grade < 5; ++grade) {
        // File numbers start at 1 while grades start at 0: Bait_1.png is grade 0 with one star,
        // Bait_5.png is grade 4 with five. The lambda copies grade because it runs after the loop
        // variable has gone.
        recipes.push_back({"Image/Bait/Bait_" + std::to_string(grade + 1) + ".png", 120, 120,
                           [grade](cairo_t* cr, Dice&) { paintBait(cr, grade); }});
    }
    recipes.push_back({"Image/Scenes/Game/BaitFrame.png", 660, 220, paintBaitFrame});
    recipes.push_back({"Image/Scenes/Game/Syringe.png", 80, 260, paintSyringe});
    recipes.push_back({"Image/Scenes/Game/Broken.png", 160, 260, paintBrokenSyringe});
    addWorded(recipes, "Image/Scenes/Game/Escape.png", 460, 150, paintEscape);
    recipes.push_back({"Image/Scenes/Game/Beaker.png", 100, 110, paintBeaker});
    recipes.push_back({"Image/Scenes/PictureBook/PopUp.png", 460, 580, paintDetailPanel});
    addWorded(recipes, "Image/Popup/Change.png", 500, 400, paintPlaced);
    addWorded(recipes, "Image/Popup/Not_money.png", 500, 400, paintNotEnough);
    addWorded(recipes, "Image/Popup/Use.png", 500, 400, paintBaitUsed);
}

}  // namespace assetgen
