/*
 * Paints the tutorial pages and buttons, the month posters and the waiting poster, and registers a
 * painter for each under its image path. A page or poster begins with a frame function that lays
 * down the panel, then adds art and words, because cairo paints later shapes over earlier ones.
 * The language arrives as an argument and picks both the strings and how they are fitted: long
 * Japanese text keeps its typed line breaks, while long English text is wrapped to a box. The
 * month posters share one painter driven by a table, whose row number, 0 for January, also picks
 * the decoration.
 */
#include <array>
#include <cmath>
#include <string>

#include "bait_art.h"
#include "flea_art.h"
#include "item_art.h"
#include "pictures.h"
#include "texts/texts.h"
#include "ui_style.h"

// The three tutorial pages with their buttons, and the monthly event pictures.
namespace assetgen {

namespace {

// ---- Tutorial ---------------------------------------------------------------------------------

constexpr double kPageW = 650;
// The page is 650 by 1000, and addStoryPictures repeats those numbers when it registers the three
// pages, so both places must change together.
constexpr double kPageH = 1000;
constexpr double kArtX = 50;
constexpr double kArtY = 190;
constexpr double kArtW = 550;
constexpr double kArtH = 370;

// A cartoon hand pointing with its index finger at (tipX, tipY).
void pointingHand(cairo_t* cr, double tipX, double tipY) {
    const Colour skin = rgb(0xffe2c8);
    const Colour edge = rgb(0x9a6a4a);
    SavedState state(cr);
    // Moving first and turning second makes the fingertip the pivot, so it stays on the target. A
    // negative angle turns anticlockwise on the canvas: -0.35 radians, about 20 degrees, puts the
    // hand below and to the right of the tip.
    cairo_translate(cr, tipX, tipY);
    cairo_rotate(cr, -0.35);
    roundedRect(cr, -9, 0, 18, 46, 9);
    fillStroke(cr, skin, edge, 3);
    roundedRect(cr, -22, 32, 52, 48, 20);
    fillStroke(cr, skin, edge, 3);
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 6 + i * 9.0 - 4, 26, 12, 22, 6);
        fillStroke(cr, skin, edge, 2.5);
    }
    // The index finger again, without an outline and 40 long where it was 46. It covers the palm's
    // edge, which crosses the finger at y = 32, so that the two join.
    roundedRect(cr, -9, 0, 18, 40, 9);
    fill(cr, skin);
    ellipse(cr, 0, 8, 5, 4);
    fill(cr, rgb(0xffffff, 0.8));
}

// Five short rays that fan out above the point, from radius 26 to 38. Since y grows downwards, a
// negative angle points up: the middle ray, at -160 + 2 * 35 = -90 degrees, is vertical.
void tapMarks(cairo_t* cr, Point p) {
    for (int i = 0; i < 5; ++i) {
        const double a = (-160 + i * 35.0) * kPi / 180.0;
        line(cr, {p.x + 26 * std::cos(a), p.y + 26 * std::sin(a)},
             {p.x + 38 * std::cos(a), p.y + 38 * std::sin(a)}, rgb(0xff6a3a), 4);
    }
}

// Lays the background, so it has to come first on a page. The page number counts from 0 and picks
// the orange dot among those at x = 295, 325 and 355.
void pageFrame(cairo_t* cr, int page, const char* title) {
    panel(cr, 0, 0, kPageW, kPageH, 50, palette::kCream, palette::kSky);
    ribbon(cr, kPageW / 2, 84, 420, 84, palette::kSky, title, 40);
    for (int i = 0; i < 3; ++i) {
        circle(cr, kPageW / 2 - 30 + i * 30.0, 152, 8);
        if (i == page) {
            fill(cr, palette::kOrange);
        } else {
            fillStroke(cr, kWhite, rgb(0xc0c8d8), 2);
        }
    }
    roundedRect(cr, kArtX, kArtY, kArtW, kArtH, 30);
    fillStroke(cr, kWhite, rgb(0xc8dff0), 4);
}

// The page's explanation below the picture: Japanese in the lines it is written in, English
// wrapped at its spaces into the same band.
void pageText(cairo_t* cr, Language language, const char* japanese, const char* english) {
    TextStyle style = bodyTextStyle(28);
    style.lineSpacing = 1.1;
    if (language == Language::Japanese) {
        drawTextFitted(cr, japanese, {kPageW / 2, 690}, kPageW - 80, style);
    } else {
        // The box covers y = 580 to 800, below the art window's end at 190 + 370 = 560. Text that
        // cannot be shrunk enough makes drawTextWrapped throw.
        drawTextWrapped(cr, english, {kPageW / 2, 690}, {kPageW - 90, 220}, style);
    }
}

void paintTutorialCatch(cairo_t* cr, Dice& dice, Language language) {
    pageFrame(cr, 0, say(language, "ミジンコをつかまえよう", "Catch water fleas"));
    {
        // The clip holds for this block alone. It starts 6 inside the window, which keeps the
        // border visible and rounds the corners of the water and the sand; what is drawn after the
        // block is not cut off.
        SavedState clip(cr);
        roundedRect(cr, kArtX + 6, kArtY + 6, kArtW - 12, kArtH - 12, 26);
        cairo_clip(cr);
        waterScene(cr, kArtX, kArtY, kArtW, kArtH, palette::kWaterTop, rgb(0x4aa8e0), dice, 12);
        sandFloor(cr, kArtX, kArtY + kArtH - 50, kArtW, kArtY + kArtH, rgb(0xf3d9a0), dice, 40);
    }
    // Tap one...
    paintFleaAt(cr, 0, {180, 330}, 0.9, Expression::Surprised);
    tapMarks(cr, {180, 330});
    pointingHand(cr, 188, 352);
    paintCoin(cr, 124, 258, 20);
    drawText(cr, "+1", {160, 258}, headingStyle(30, palette::kOrange));
    // ...or drag across several.
    SavedState dashes(cr);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    // Halfway along, the curve passes (442.5, 327.5), beside the second flea, and it ends where
    // the hand's tip is put. Moving the trail means moving the fleas and the hand too.
    curve(cr, {330, 260}, {420, 230}, {470, 400}, {540, 470}, rgb(0xff6a3a), 6);
    // Back to solid lines by hand: the SavedState above lasts until the function returns, so the
    // outlines drawn below would otherwise be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    paintFleaAt(cr, 0, {360, 262}, 0.7, Expression::Surprised);
    paintFleaAt(cr, 7, {452, 330}, 0.7, Expression::Surprised);
    paintFleaAt(cr, 0, {500, 420}, 0.7, Expression::Surprised);
    pointingHand(cr, 540, 470);
    pageText(cr, language,
             "水槽のミジンコをタップするか、\n"
             "指でなぞってつかまえよう。\n"
             "つかまえるとコインがもらえるよ。\n"
             "ときどき にげられちゃうことも…！",
             "Tap a water flea in the tank, or run your finger across a few, to catch them. "
             "Every catch earns you coins. Now and then one gets away…!");
}

void paintTutorialShop(cairo_t* cr, Dice&, Language language) {
    pageFrame(cr, 1, say(language, "ショップとエサ", "The shop and bait"));
    TextStyle label = headingStyle(30, palette::kNavy);
    drawText(cr, say(language, "ショップ", "Shop"), {190, 230}, label);
    drawText(cr, say(language, "エサ", "Bait"), {470, 230}, label);
    line(cr, {kPageW / 2 + 10, kArtY + 30}, {kPageW / 2 + 10, kArtY + kArtH - 30}, rgb(0xc8dff0), 4);
    const Family families[] = {Family::Tank, Family::Waterweed, Family::Purifier, Family::Ornament};
    for (int i = 0; i < 4; ++i) {
        const Point p = {130 + (i % 2) * 120.0, 330 + (i / 2) * 130.0};
        circle(cr, p.x, p.y, 54);
        fillStroke(cr, rgb(0xe8f6ff), rgb(0xb8d8f0), 3);
        paintItemIcon(cr, families[i], 1 + (i % 3), p, 90);
    }
    for (int i = 0; i < 3; ++i) {
        const double scale = 0.72;
        const Point p = {408 + i * 78.0, 318};
        SavedState state(cr);
        // paintBait takes no position, so the origin moves instead. Its centre is taken as (60,
        // 60), which the scale brings to 43.2, so the first bait starts at (364.8, 274.8). The
        // saved state ends with each pass, so the scales do not multiply up.
        cairo_translate(cr, p.x - 60 * scale, p.y - 60 * scale);
        cairo_scale(cr, scale, scale);
        paintBait(cr, i * 2);
    }
    paintFleaAt(cr, 29, {530, 470}, 0.85);
    paintFleaAt(cr, 26, {420, 470}, 0.85);
    sparkle(cr, 476, 420, 24, rgb(0xffd83a));
    pageText(cr, language,
             "コインでアイテムを買って水槽に置こう。\n"
             "水槽・水草・整水器・置物で\n"
             "ミジンコの出かたが変わるよ。\n"
             "エサを使うと めずらしいミジンコが\n"
             "しばらく出やすくなるよ。",
             "Buy items with your coins and set them in the tank. Tanks, waterweed, purifiers and "
             "ornaments change which water fleas appear. With bait, rare water fleas show up more "
             "often for a while.");
}

void paintTutorialBook(cairo_t* cr, Dice&, Language language) {
    pageFrame(cr, 2, say(language, "ずかんをうめよう", "Fill the picture book"));
    // A negative entry gets the unknown portrait, here the third and the fifth place of a grid
    // that fills three to a row.
    const int kinds[] = {0, 7, -1, 29, -1, 31};
    for (int i = 0; i < 6; ++i) {
        const Point p = {150 + (i % 3) * 175.0, 295 + (i / 3) * 170.0};
        if (kinds[i] < 0) {
            SavedState state(cr);
            cairo_translate(cr, p.x - 80 * 0.9, p.y - 80 * 0.9);
            cairo_scale(cr, 0.9, 0.9);
            paintUnknownPortrait(cr);
        } else {
            paintPortraitAt(cr, kinds[i], p, 0.9);
        }
    }
    sparkle(cr, 560, 220, 30, rgb(0xffd83a));
    sparkle(cr, 92, 520, 24, rgb(0xffd83a));
    pageText(cr, language,
             "水槽にあらわれたミジンコは\n"
             "ずかんに登録されるよ。\n"
             "全61種類をあつめよう！\n"
             "アプリを閉じているあいだも\n"
             "ミジンコは増えていくよ。",
             "Every water flea that appears in your tank goes into the picture book. Collect all "
             "61 kinds! Even while the app is closed, your water fleas keep multiplying.");
}

void paintTutorialButton(cairo_t* cr, Colour colour, Language language, const char* label, bool arrow) {
    glossyButton(cr, 0, 0, 260, 90, 42, colour);
    const Point centre = {arrow ? 118.0 : 130.0, 42};
    if (language == Language::Japanese) {
        drawText(cr, label, centre, buttonTextStyle(40, colour));
    } else {
        // English labels shrink to fit. With an arrow, 170 around x = 118 keeps them between 33
        // and 203, just short of the arrow at 206. Japanese labels stay at size 40 whatever their
        // width, so they must be short.
        drawTextFitted(cr, label, centre, arrow ? 170.0 : 220.0, buttonTextStyle(40, colour));
    }
    if (arrow) {
        polygon(cr, {{206, 28}, {226, 42}, {206, 56}});
        fillStroke(cr, kWhite, darken(colour, 0.4), 2);
    }
}

// ---- Monthly events -------------------------------------------------------------------------

struct MonthWords {
    const char* title;
    const char* tagline;
    const char* only;  // the note that the month's kinds come only in that month
};

struct MonthEvent {
    const char* path;
    MonthWords japanese;
    MonthWords english;
    int firstKind;  // the month's five kinds follow on from this one
    Colour colour;

    const MonthWords& words(Language language) const {
        return language == Language::Japanese ? japanese : english;
    }
};

// Built on the first call and then shared. The row number is also the case in monthDecoration, so
// rows cannot be reordered on their own. The first kinds rise by 5 because a month has five:
// January takes 31 to 35, February starts at 36.
const std::array<MonthEvent, 6>& monthEvents() {
    static const std::array<MonthEvent, 6> events = {{
        {"Image/Popup/Event_January.png", {"1月のイベント", "お正月のミジンコがやってきた！", "1月のあいだだけ"},
         {"January Event", "New Year water fleas are here!", "Only in January"}, 31, rgb(0xe8504a)},
        {"Image/Popup/Event_February.png", {"2月のイベント", "節分とバレンタインのミジンコ！", "2月のあいだだけ"},
         {"February Event", "Setsubun and Valentine's water fleas!", "Only in February"}, 36, rgb(0xff6aa0)},
        {"Image/Popup/Event_March.png", {"3月のイベント", "卒業とひなまつりのミジンコ！", "3月のあいだだけ"},
         {"March Event", "Graduation and Doll Festival water fleas!", "Only in March"}, 41, rgb(0xf0708a)},
        {"Image/Popup/Event_April.png", {"4月のイベント", "お花見と新生活のミジンコ！", "4月のあいだだけ"},
         {"April Event", "Cherry blossoms and fresh starts!", "Only in April"}, 46, rgb(0x6ac05a)},
        {"Image/Popup/Event_May.png", {"5月のイベント", "こどもの日のミジンコ！", "5月のあいだだけ"},
         {"May Event", "Children's Day water fleas!", "Only in May"}, 51, rgb(0x4a8ef0)},
        {"Image/Popup/Event_June.png", {"6月のイベント", "梅雨のミジンコがやってきた！", "6月のあいだだけ"},
         {"June Event", "Rainy season water fleas are here!", "Only in June"}, 56, rgb(0x8a6ae0)},
    }};
    return events;
}

// Scatters 14 shapes over two strips, x = 34 to 84 and its mirror image 516 to 566 on the 600 wide
// panel. It has to run before the portraits, which then cover shapes that reach under them.
void monthDecoration(cairo_t* cr, int month, Dice& dice) {
    for (int i = 0; i < 14; ++i) {
        const double x = dice.integer(0, 1) == 0 ? dice.real(34, 84) : dice.real(516, 566);
        const double y = dice.real(200, 720);
        switch (month) {
            case 0:
                blossom(cr, x, y, dice.real(16, 24), rgb(0xff8a9a), false);
                break;
            case 1:
                heart(cr, x, y, dice.real(14, 22));
                fill(cr, rgb(0xff7aa8, 0.8));
                break;
            case 2:
                blossom(cr, x, y, dice.real(16, 24), rgb(0xffb8c8), false);
                break;
            case 3:
                blossom(cr, x, y, dice.real(16, 24), rgb(0xffc8dc), true);
                break;
            // The braces are needed: without them the default label would jump past the
            // initialisation of state and carp, which C++ does not allow. They also end the saved
            // state after each fish.
            case 4: {
                SavedState state(cr);
                cairo_translate(cr, x, y);
                polygon(cr, {{-14, -6}, {10, -6}, {16, 0}, {10, 6}, {-14, 6}, {-9, 0}});
                const Colour carp[] = {rgb(0x4a8ef0), rgb(0xf04a3a), rgb(0x3a3a4a)};
                fill(cr, carp[i % 3]);
                circle(cr, 6, -1, 2);
                fill(cr, kWhite);
                break;
            }
            default:
                drop(cr, x, y, dice.real(14, 20));
                fillStroke(cr, rgb(0x9fd8ff), rgb(0x3c87c0), 1.5);
                break;
        }
    }
}

void eventFrame(cairo_t* cr, Colour colour, const char* title, const char* tagline) {
    panel(cr, 0, 0, 600, 800, 46, lighten(colour, 0.85), colour);
    ribbon(cr, 300, 72, 360, 82, colour, title, 44);
    drawTextFitted(cr, tagline, {300, 148}, 520, headingStyle(30, darken(colour, 0.3)));
}

// Low on the panel but clear of its dotted border (which runs 34 points above the bottom edge),
// dark enough to read on the pale panel.
void closingHint(cairo_t* cr, Language language) {
    TextStyle hint = bodyTextStyle(22);
    hint.colour = rgb(0x5a5a74);
    drawText(cr, say(language, "タップでとじる", "Tap to close"), {300, 732}, hint);
}

void paintMonth(cairo_t* cr, int month, Dice& dice, Language language) {
    const MonthEvent& event = monthEvents()[static_cast<std::size_t>(month)];
    const MonthWords& words = event.words(language);
    eventFrame(cr, event.colour, words.title, words.tagline);
    monthDecoration(cr, month, dice);
    const Point places[] = {{130, 280}, {300, 280}, {470, 280}, {215, 490}, {385, 490}};
    for (int i = 0; i < 5; ++i) {
        paintPortraitAt(cr, event.firstKind + i, places[i], 0.84, language);
        TextStyle name = bodyTextStyle(19);
        name.outline = kWhite;
        name.outlineWidth = 3;
        const int kind = event.firstKind + i;
        if (language == Language::Japanese) {
            // At most 164 wide, under the 170 between neighbouring portraits, so two names do not
            // meet. The leading :: picks the global Language, which is the type Texts takes.
            drawTextFitted(cr, Texts::kindName(kind, ::Language::Japanese), {places[i].x, places[i].y + 84}, 164, name);
        } else {
            // Every name in two lines alike, what makes the kind above "Daphnia", in the room
            // between the portrait and what stands below it.
            std::string twoLines = Texts::kindName(kind, ::Language::English);
            // Breaks at the last space, so a name of three words puts two above and one below. The
            // name must contain a space.
            twoLines[twoLines.rfind(' ')] = '\n';
            name.lineSpacing = 0.95;
            // The box reaches from 69 to 131 below the portrait's centre. Its width of 170, less
            // an outline of 3 on both sides, leaves the same 164 as in Japanese.
            drawTextWrapped(cr, twoLines, {places[i].x, places[i].y + 100}, {170, 62}, name);
        }
    }
    const TextStyle invitation = headingStyle(30, darken(event.colour, 0.2));
    TextStyle note = bodyTextStyle(22);
    if (language == Language::Japanese) {
        drawText(cr, "エサを使うと出会えるかも！", {300, 640}, invitation);
        drawText(cr, words.only, {300, 690}, note);
    } else {
        // These lines sit 8 and 4 lower than the Japanese ones, as the lower row's name boxes
        // reach down to y = 490 + 131 = 621.
        drawTextFitted(cr, "Use bait and you may meet them!", {300, 648}, 500, invitation);
        drawText(cr, words.only, {300, 694}, note);
    }
    closingHint(cr, language);
}

void paintWaiting(cairo_t* cr, Dice& dice, Language language) {
    const Colour colour = palette::kSky;
    eventFrame(cr, colour, say(language, "イベント準備中", "Next event coming"),
               say(language, "ミジンコたちはおやすみ中…", "Everyone's napping…"));
    circle(cr, 300, 360, 150);
    fillRadial(cr, 300, 360, 150, rgb(0xffffff, 0.9), rgb(0xffffff, 0.0));
    ellipse(cr, 300, 448, 130, 30);
    fillStroke(cr, rgb(0xffd0e0), rgb(0xd08aa8), 3);
    paintFleaAt(cr, 0, {300, 370}, 1.9, Expression::Asleep);
    TextStyle zzz = headingStyle(40, palette::kBlue);
    drawText(cr, "Z", {430, 240}, zzz);
    zzz.size = 30;
    drawText(cr, "z", {462, 200}, zzz);
    zzz.size = 24;
    drawText(cr, "z", {486, 170}, zzz);
    for (int i = 0; i < 6; ++i) {
        sparkle(cr, dice.real(60, 540), dice.real(190, 520), dice.real(14, 24), rgb(0xffe45a));
    }
    if (language == Language::Japanese) {
        drawText(cr, "次のイベントを\nお楽しみに！", {300, 580}, headingStyle(44, palette::kNavy));
    } else {
        drawTextWrapped(cr, "Look forward to the next event!", {300, 580}, {480, 130}, headingStyle(44, palette::kNavy));
    }
    // The months are written out here and must agree with the rows of monthEvents.
    drawText(cr, say(language, "1月〜6月はイベント開催中だよ", "Events run from January to June"), {300, 690},
             bodyTextStyle(22));
    closingHint(cr, language);
}

}  // namespace

// The painters use fixed coordinates, so the sizes given here must match what they draw: 650 by
// 1000, 260 by 90 and 600 by 800.
void addStoryPictures(PictureRecipes& recipes) {
    addWorded(recipes, "Image/Tutorial/Tutorial_1.png", 650, 1000, paintTutorialCatch);
    addWorded(recipes, "Image/Tutorial/Tutorial_2.png", 650, 1000, paintTutorialShop);
    addWorded(recipes, "Image/Tutorial/Tutorial_3.png", 650, 1000, paintTutorialBook);
    addWorded(recipes, "Image/Tutorial/TutorialNext.png", 260, 90, [](cairo_t* cr, Dice&, Language language) {
        paintTutorialButton(cr, palette::kMint, language, say(language, "つぎへ", "Next"), true);
    });
    addWorded(recipes, "Image/Tutorial/TutorialEnd.png", 260, 90, [](cairo_t* cr, Dice&, Language language) {
        paintTutorialButton(cr, palette::kOrange, language, say(language, "はじめる！", "Let's go!"), false);
    });
    for (int month = 0; month < 6; ++month) {
        // month is captured by value, because a reference would dangle if the painter ran after
        // the loop had ended.
        addWorded(recipes, monthEvents()[static_cast<std::size_t>(month)].path, 600, 800,
                  [month](cairo_t* cr, Dice& dice, Language language) { paintMonth(cr, month, dice, language); });
    }
    addWorded(recipes, "Image/Popup/Wait.png", 600, 800, paintWaiting);
}

}  // namespace assetgen
