/*
 * Paints the five full-screen backgrounds in layers from back to front, so the order of the calls
 * decides what covers what. addScenePictures ties each painter to its path: those without a
 * language parameter become plain recipes, and those with one go through addWorded for a second,
 * English copy. Scattered details take their places from the recipe's Dice, one throw after
 * another, so an added or removed throw shifts everything thrown after it. The language branches
 * throw no dice, which keeps the two copies of a picture alike apart from their words.
 */
#include <numbers>

#include "flea_art.h"
#include "pictures.h"
#include "ui_style.h"

// The full-screen backgrounds: splash, title, tank room, shop and picture book (750 x 1334).
namespace assetgen {

namespace {

// The positions below are written for this size; they don't scale with it.
constexpr int kScreenW = 750;
constexpr int kScreenH = 1334;

// The game's name in big round letters: a dark outer line, a white inner line, then the fill.
void logoText(cairo_t* cr, std::string_view text, Point centre, double size, Colour colour) {
    // The wide navy pass must come first, as the narrower white one is drawn over it and leaves
    // just its rim showing. At size 150 the outline widths are 25.5 and 12.
    TextStyle outer;
    outer.size = size;
    outer.colour = palette::kNavy;
    outer.outline = palette::kNavy;
    outer.outlineWidth = size * 0.17;
    outer.shadow = rgb(0x000000, 0.25);
    outer.shadowOffset = {0.0, size * 0.08};
    drawText(cr, text, centre, outer);
    TextStyle inner;
    inner.size = size;
    inner.colour = colour;
    inner.outline = kWhite;
    inner.outlineWidth = size * 0.08;
    drawText(cr, text, centre, inner);
}

// Takes no language: the one splash picture carries the Japanese and the English name together.
void paintSplash(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, 0, kScreenH, rgb(0xffffff), rgb(0xd2f1fb));
    for (int i = 0; i < 14; ++i) {
        bubble(cr, dice.real(40, 710), dice.real(120, 1240), dice.real(6, 18));
    }
    circle(cr, 375, 560, 200);
    // The glow fades to nothing exactly at the circle's radius of 200, so no rim shows.
    fillRadial(cr, 375, 560, 200, rgb(0xffffff, 0.9), rgb(0xbfeaf8, 0.0));
    paintFleaAt(cr, 0, {375, 560}, 2.6);
    logoText(cr, "ミジンコ水槽", {375, 850}, 84, palette::kSky);
    TextStyle english = headingStyle(40, rgb(0x5a8fc0));
    drawText(cr, "Daphnia Tank", {375, 940}, english);
}

void paintTitle(cairo_t* cr, Dice& dice, Language language) {
    waterScene(cr, 0, 0, kScreenW, kScreenH, rgb(0xc4f1ff), rgb(0x2a86c8), dice, 36);
    // Seven blades on either side, at 30 to 162 and 600 to 732, leave the middle free for the
    // fleas. Their feet at 1170 lie below the sand's top at 1120, and the sand painted next buries
    // them.
    for (int i = 0; i < 7; ++i) {
        weedBlade(cr, 30 + i * 22, 1170, dice.real(220, 380), dice.real(-30, 30), 26, rgb(0x4cb860));
        weedBlade(cr, 600 + i * 22, 1170, dice.real(200, 360), dice.real(-30, 30), 26, rgb(0x3fa85a));
    }
    sandFloor(cr, 0, 1120, kScreenW, kScreenH, rgb(0xf3d9a0), dice, 140);
    // Room for the maker's line, drawn by the game in white along the bottom.
    cairo_rectangle(cr, 0, 1190, kScreenW, kScreenH - 1190);
    // Starts fully transparent, so the darkening has no visible upper edge.
    fillVertical(cr, 1190, kScreenH, rgb(0x1a3050, 0.0), rgb(0x1a3050, 0.55));

    roundedRect(cr, 70, 130, 610, 400, 60);
    fill(cr, rgb(0xffffff, 0.35));
    // Both versions use the same places and sizes, so the plate and the ribbon fit either.
    if (language == Language::Japanese) {
        logoText(cr, "ミジンコ", {375, 235}, 124, palette::kSky);
        logoText(cr, "水槽", {375, 385}, 150, palette::kOrange);
    } else {
        // The name in the logo's own letters; the ribbon says what the game is about.
        logoText(cr, "Daphnia", {375, 235}, 124, palette::kSky);
        logoText(cr, "Tank", {375, 385}, 150, palette::kOrange);
    }
    sparkle(cr, 130, 170, 50, kWhite);
    sparkle(cr, 630, 330, 40, kWhite);
    // The Japanese picture gives the English name here; the English one has it above already and
    // carries a slogan instead.
    ribbon(cr, 375, 520, 380, 74, palette::kPink, say(language, "Daphnia Tank", "Catch and collect"), 42);

    paintFleaAt(cr, 7, {140, 700}, 1.25);
    paintFleaAt(cr, 29, {615, 690}, 1.25);
    paintFleaAt(cr, 26, {165, 915}, 1.05);
    paintFleaAt(cr, 60, {600, 930}, 1.1);
    // The largest comes last and in the middle, over any neighbour it touches.
    paintFleaAt(cr, 0, {375, 780}, 2.1);
}

void paintTankRoom(cairo_t* cr, Dice& dice) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    // The wall runs to 920 and the table starts at 900; the overlap leaves no gap between them.
    fillVertical(cr, 0, 920, rgb(0xfff6e4), rgb(0xffe5c4));
    for (int x = 0; x < kScreenW; x += 60) {
        cairo_rectangle(cr, x, 0, 30, 920);
        fill(cr, rgb(0xffffff, 0.35));
    }
    // Dots in rows of 13, with every other one 55 lower. As 13 is odd, the lowering changes sides
    // from row to row: dot 1 is at (90, 95), dot 14 below it at (90, 150). i / 13 must stay a
    // whole-number division, or the rows would slope.
    for (int i = 0; i < 40; ++i) {
        const double x = 30 + (i % 13) * 60.0;
        const double y = 40 + (i / 13) * 110.0 + (i % 2) * 55.0;
        circle(cr, x, y, 4);
        fill(cr, rgb(0xffc8a0, 0.5));
    }
    // The wooden table the tank stands on; an escaped flea wanders about on it.
    cairo_rectangle(cr, 0, 900, kScreenW, kScreenH - 900);
    fillVertical(cr, 900, kScreenH, rgb(0xf0c48a), rgb(0xd89a5c));
    // Grain lines from 930 to 1320, each moved by up to 6. Both ends share one height and only the
    // middle bends.
    for (int i = 0; i < 16; ++i) {
        const double y = 930 + i * 26.0 + dice.real(-6, 6);
        curve(cr, {0, y}, {250, y + dice.real(-10, 10)}, {500, y + dice.real(-10, 10)}, {kScreenW, y},
              rgb(0xb07a40, 0.25), dice.real(1.5, 3.0));
    }
    cairo_rectangle(cr, 0, 900, kScreenW, 14);
    fill(cr, rgb(0xfff0d8, 0.7));
    shadow(cr, 375, 962, 380, 34, 0.35);
}

void paintShop(cairo_t* cr, Dice& dice, Language language) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, 0, kScreenH, rgb(0xe4f7ef), rgb(0xc4eadc));
    // Odd rows are shifted by 45, half the spacing of 90, which makes a diagonal pattern. Rows
    // that run below 1200 are covered by the floor later.
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 9; ++col) {
            const double x = col * 90.0 + (row % 2) * 45.0;
            const double y = 120 + row * 45.0;
            polygon(cr, {{x, y - 10}, {x + 10, y}, {x, y + 10}, {x - 10, y}});
            fill(cr, rgb(0xffffff, 0.35));
        }
    }
    // Shelves on both sides with things for sale.
    for (const double y : {430.0, 680.0, 930.0, 1180.0}) {
        // Each board is 180 wide and hangs 20 over the picture's edge, so 160 shows on either side
        // and the shelves seem to go on outside.
        for (const double x0 : {-20.0, 590.0}) {
            roundedRect(cr, x0, y, 180, 18, 4);
            fillVertical(cr, y, y + 18, rgb(0xd8a060), rgb(0xa86a30));
            const double base = y;
            // The kind decides how many throws follow: plants use eight more, the other two none.
            // Changing one shelf therefore changes the shelves after it.
            const int kind = dice.integer(0, 2);
            const double cx = x0 + 90 + dice.real(-20, 20);
            if (kind == 0) {
                roundedRect(cr, cx - 40, base - 70, 80, 70, 8);
                fillStroke(cr, rgb(0x9fe3f7, 0.85), rgb(0x4a6a80), 3);
                // The sand is inset by 2 on each side and at the bottom to stay within the glass.
                cairo_rectangle(cr, cx - 38, base - 16, 76, 14);
                fill(cr, rgb(0xf3d9a0));
            } else if (kind == 1) {
                roundedRect(cr, cx - 26, base - 46, 52, 46, 6);
                fillStroke(cr, rgb(0xe07a50), rgb(0x8a3a20), 3);
                for (int i = 0; i < 4; ++i) {
                    // The blades start 2 below the pot's rim, so they don't seem to float above
                    // it.
                    weedBlade(cr, cx - 14 + i * 9, base - 44, dice.real(40, 70), dice.real(-12, 12), 10,
                              rgb(0x4cb860));
                }
            } else {
                for (int i = 0; i < 3; ++i) {
                    const double bx = cx - 36 + i * 34;
                    roundedRect(cr, bx - 11, base - 50, 22, 50, 6);
                    fillStroke(cr, i == 1 ? rgb(0x9fd0ff) : rgb(0xffb8d0), rgb(0x6a5a7a), 2.5);
                    // The stopper reaches 1 into the bottle's top, which closes the joint.
                    cairo_rectangle(cr, bx - 6, base - 58, 12, 9);
                    fill(cr, rgb(0xc8965a));
                }
            }
        }
    }
    // Floor boards.
    cairo_rectangle(cr, 0, 1200, kScreenW, kScreenH - 1200);
    fillVertical(cr, 1200, kScreenH, rgb(0xe8b87a), rgb(0xc08a50));
    for (int i = 0; i < 9; ++i) {
        // Each seam leans by 40 from top to bottom, and all of them run parallel.
        line(cr, {i * 90.0 + 20, 1200}, {i * 90.0 - 20, kScreenH}, rgb(0x9a6a3a, 0.4), 2.5);
    }
    // The awning and the shop's sign.
    cairo_rectangle(cr, 0, 0, kScreenW, 70);
    fill(cr, rgb(0xffffff));
    // Ten pairs of stripes, each 37.5 wide, fill the 750 exactly. The half circles have a radius
    // of 18.75, half a stripe. With y growing downwards, the arc from 0 to pi bulges down.
    for (int i = 0; i < 10; ++i) {
        const double x = i * 75.0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 37.5, 0);
        cairo_line_to(cr, x + 37.5, 70);
        cairo_arc(cr, x + 18.75, 70, 18.75, 0, std::numbers::pi);
        cairo_close_path(cr);
        fill(cr, palette::kRed);
        // White needs just the half circle, as the white rectangle behind already makes the
        // stripe.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 56.25, 70, 18.75, 0, std::numbers::pi);
        fill(cr, kWhite);
    }
    // The cords end at 130, just inside the board that starts at 128; the board is painted over
    // their ends.
    line(cr, {375, 96}, {300, 130}, rgb(0x8a6a4a), 4);
    line(cr, {375, 96}, {450, 130}, rgb(0x8a6a4a), 4);
    roundedRect(cr, 225, 128, 300, 96, 20);
    fillStroke(cr, rgb(0xffe2a8), rgb(0xa86a30), 6);
    TextStyle sign = headingStyle(54, rgb(0xd8503a));
    drawText(cr, say(language, "ショップ", "Shop"), {375, 176}, sign);
}

void paintPictureBook(cairo_t* cr, Dice& dice, Language language) {
    cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
    fillVertical(cr, 0, kScreenH, rgb(0x4f9a78), rgb(0x2f6e58));
    {
        // The dash pattern belongs to cairo's state. The block confines it to this seam, so that
        // later outlines come out solid.
        SavedState stitch(cr);
        roundedRect(cr, 14, 14, kScreenW - 28, kScreenH - 28, 30);
        const double dash[] = {14, 10};
        cairo_set_dash(cr, dash, 2, 0);
        stroke(cr, rgb(0xffe8b0, 0.8), 3);
    }

    // The page's shadow: the same shape, 4 further right and 8 further down, painted before the
    // page.
    roundedRect(cr, 36, 44, kScreenW - 72, kScreenH - 88, 26);
    fill(cr, rgb(0x1e4a3a, 0.35));
    roundedRect(cr, 32, 36, kScreenW - 72, kScreenH - 88, 26);
    fill(cr, rgb(0xfffaec));
    {
        SavedState page(cr);
        roundedRect(cr, 32, 36, kScreenW - 72, kScreenH - 88, 26);
        // Clipping to the page's rounded outline lets the lines below run on to the screen's full
        // height without marking the cover. A clip can only shrink, so it has to end with the
        // block.
        cairo_clip(cr);
        for (double y = 80; y < kScreenH; y += 36) {
            line(cr, {32, y}, {kScreenW - 40, y}, rgb(0x9fd0e8, 0.35), 1.5);
        }
        line(cr, {110, 36}, {110, kScreenH}, rgb(0xff9aa8, 0.35), 2);
    }
    ribbon(cr, 375, 150, 280, 84, palette::kOrange, say(language, "ずかん", "Picture Book"), 50);

    // A plate under each of the six slots.
    for (const double y : {537.0, 877.0}) {
        for (const double x : {145.0, 345.0, 545.0}) {
            // The shadow lies 6 lower than its plate. Plates are 184 wide and 200 apart, which
            // leaves gaps of 16.
            roundedRect(cr, x - 92, y - 86, 184, 184, 28);
            fill(cr, rgb(0x3a6a5a, 0.18));
            roundedRect(cr, x - 92, y - 92, 184, 184, 28);
            fillStroke(cr, rgb(0xe8f6f0), rgb(0xb8dccb), 3);
        }
    }
    roundedRect(cr, 215, 1096, 220, 76, 38);
    fillStroke(cr, kWhite, rgb(0xb8dccb), 4);
    for (int i = 0; i < 8; ++i) {
        // Scattered between the ribbon and the first row of plates, whose top is at 445.
        bubble(cr, dice.real(60, 690), dice.real(260, 400), dice.real(5, 10));
    }
    paintFleaAt(cr, 0, {640, 1020}, 0.7);
    paintFleaAt(cr, 46, {110, 1010}, 0.6);
}

}  // namespace

void addScenePictures(PictureRecipes& recipes) {
    recipes.push_back({"LaunchImages/750_1334.png", kScreenW, kScreenH, paintSplash});
    addWorded(recipes, "Image/Scenes/Title/Top.png", kScreenW, kScreenH, paintTitle);
    recipes.push_back({"Image/Scenes/Game/BackGround.png", kScreenW, kScreenH, paintTankRoom});
    addWorded(recipes, "Image/Scenes/Shop/Shop_back.png", kScreenW, kScreenH, paintShop);
    addWorded(recipes, "Image/Scenes/PictureBook/PictureBook_back.png", kScreenW, kScreenH, paintPictureBook);
}

}  // namespace assetgen
