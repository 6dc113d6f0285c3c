/*
 * Draws a water flea in a 120 x 120 box, and builds the framed, unknown and dead pictures from it,
 * on a cairo context. A kind number picks a row of the look table; paintWholeFlea turns that row
 * into a Flea, which carries context, colours, expression and language to the part painters. The
 * picture grows from back to front: costume behind, antennae, shell, costume on the shell, face,
 * costume in front. paintCostume hands each layer to the everyday or the seasonal costumes, which
 * share the shape helpers at the end.
 */
#include "flea_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/asset_list.h"
#include "model/wf_catalogue.h"
#include "flea_parts.h"
#include "text.h"

namespace assetgen {

using namespace flea;

namespace {

// How one kind looks: its body colour, its costume and how the plain flea is changed for it.
struct KindLook {
    Colour body;
    FaceParts face = FaceParts::All;
    bool antennae = true;
    bool plainBody = true;  // false when the costume draws the whole flea itself
    double scale = 1.0;
    Point shift = {0.0, 0.0};
    // Opacity of the shell fill alone; outline and tail don't use it.
    double bodyAlpha = 0.9;
};

// Starts a row of the look table with the defaults of KindLook. The helpers below take a look by
// value and return the changed copy, so they can be nested in one expression.
KindLook look(Colour body) {
    KindLook result;
    result.body = body;
    return result;
}

KindLook face(KindLook k, FaceParts parts) {
    k.face = parts;
    return k;
}

KindLook noAntennae(KindLook k) {
    k.antennae = false;
    return k;
}

KindLook placed(KindLook k, double scale, double dx, double dy) {
    k.scale = scale;
    k.shift = {dx, dy};
    return k;
}

KindLook translucent(KindLook k, double alpha) {
    k.bodyAlpha = alpha;
    return k;
}

// With plainBody off, paintWholeFlea skips antennae, shell, face and the OnBody layer, so such a
// costume must draw everything in Behind or Front.
KindLook costumeOnly(KindLook k) {
    k.plainBody = false;
    k.antennae = false;
    return k;
}

// Kinds 0 to 60 in catalogue order. The costume of each is drawn by paintCostume.
const std::array<KindLook, 61>& kindLooks() {
    // The position in the list is the kind number; nothing else ties a row to its kind. With a row
    // left out it would still compile: later kinds would take their neighbour's look and the last
    // element would fall back to the defaults.
    static const std::array<KindLook, 61> looks = {
        look(rgb(0x9ad8ec)),                                        // 0 ordinary
        look(rgb(0xa9a7a2)),                                        // 1 rock
        placed(look(rgb(0xf5b8d5)), 0.82, 0.0, -14.0),              // 2 pretty legs
        noAntennae(look(rgb(0xf4a862))),                            // 3 muscles
        placed(noAntennae(look(rgb(0xffd166))), 0.82, 0.0, -14.0),  // 4 perfect body
        noAntennae(look(rgb(0x8fc3e6))),                            // 5 mass-produced
        face(noAntennae(look(rgb(0x86d35c))), FaceParts::EyeOnly),  // 6 budgie
        look(rgb(0xf8c57c)),                                        // 7 cat
        noAntennae(look(rgb(0xddb07c))),                            // 8 dog
        face(look(rgb(0xffcfdc)), FaceParts::NoMouth),              // 9 baby
        face(look(rgb(0xecd2a2)), FaceParts::NoMouth),              // 10 old man
        face(noAntennae(look(rgb(0xfbfaf3))), FaceParts::NoMouth),  // 11 rooster
        face(look(rgb(0xb7a3ea)), FaceParts::NoMouth),              // 12 delinquent
        face(look(rgb(0xa5b6ca)), FaceParts::NoMouth),              // 13 salaryman
        face(noAntennae(look(rgb(0xe3423a))), FaceParts::EyeOnly),  // 14 daruma
        placed(look(rgb(0xffe47e)), 0.9, 0.0, 6.0),                 // 15 light bulb
        face(look(rgb(0xf7a98e)), FaceParts::NoMouth),              // 16 drunk
        look(rgb(0xb8d3ef)),                                        // 17 samurai
        look(rgb(0xe060b8)),                                        // 18 punk
        face(look(rgb(0x84acd0)), FaceParts::NoMouth),              // 19 shark
        face(noAntennae(look(rgb(0xa6c79c))), FaceParts::NoMouth),  // 20 zombie
        look(rgb(0xef3b36)),                                        // 21 tomato
        noAntennae(look(rgb(0x9ff0bd))),                            // 22 alien
        translucent(noAntennae(look(rgb(0xf2f6ff))), 0.72),         // 23 ghost
        face(look(rgb(0xc9d5f2)), FaceParts::EyeOnly),              // 24 sickly
        noAntennae(look(rgb(0xf0693e))),                            // 25 thunder oni
        placed(noAntennae(look(rgb(0xfff3d2))), 0.94, 0.0, 5.0),    // 26 archangel
        noAntennae(look(rgb(0x7b55a8))),                            // 27 archdevil
        noAntennae(look(rgb(0xffa040))),                            // 28 fever
        placed(noAntennae(face(look(rgb(0xffd95a)), FaceParts::NoMouth)), 0.94, 0.0, 5.0),  // 29 king
        face(translucent(look(rgb(0x958848)), 0.95), FaceParts::EyeOnly),                   // 30 rotten
        noAntennae(look(rgb(0xf6fafe))),                                                    // 31 snowman
        placed(look(rgb(0xbfe4fa)), 0.92, 0.0, -6.0),                                       // 32 snowboard
        placed(look(rgb(0xfff8ea)), 0.92, 0.0, 6.0),                                        // 33 rice cake
        face(noAntennae(look(rgb(0x3f9e58))), FaceParts::None),                             // 34 lion dance
        noAntennae(look(rgb(0xb57b4c))),                                                    // 35 monkey
        face(look(rgb(0xa3b3d9)), FaceParts::EyeOnly),                                      // 36 heartbreak
        face(noAntennae(look(rgb(0xf7c6c6))), FaceParts::None),                             // 37 okame mask
        face(noAntennae(look(rgb(0xf0d6a2))), FaceParts::None),                             // 38 oni mask
        look(rgb(0xd6b38a)),                                                                // 39 obligation
        look(rgb(0x7a4a2e)),                                                                // 40 chocolate
        placed(look(rgb(0xbcdaf7)), 0.94, 0.0, 4.0),                                        // 41 graduate
        placed(noAntennae(look(rgb(0x7057ab))), 0.92, 0.0, 6.0),    // 42 emperor doll
        noAntennae(look(rgb(0xe2506a))),                            // 43 empress doll
        look(rgb(0xe86b8e)),                                        // 44 plum
        look(rgb(0xfbfcff)),                                        // 45 white day
        placed(look(rgb(0xbdea8c)), 0.94, 0.0, 4.0),                // 46 young leaf
        look(rgb(0xffe0c2)),                                        // 47 new recruit
        costumeOnly(look(rgb(0xffb3c8))),                           // 48 three colours
        look(rgb(0xffd2e1)),                                        // 49 cherry
        look(rgb(0xfff0a6)),                                        // 50 easter
        placed(look(rgb(0xffe9cf)), 0.92, 0.0, 6.0),                // 51 paper warrior
        noAntennae(look(rgb(0xfbf6e8))),                            // 52 oak-leaf mochi
        placed(look(rgb(0x4f86e0)), 0.8, 0.0, 0.0),                 // 53 little carp
        placed(look(rgb(0xe5493a)), 0.9, 0.0, 0.0),                 // 54 mother carp
        look(rgb(0x3b4258)),                                        // 55 father carp
        placed(noAntennae(look(rgb(0xfefefe))), 0.9, 0.0, 2.0),     // 56 teru teru
        noAntennae(look(rgb(0xffd23c))),                            // 57 raincoat
        placed(look(rgb(0xa6d6f2)), 0.88, 0.0, 10.0),               // 58 umbrella
        placed(noAntennae(look(rgb(0xf1dea6))), 0.94, -6.0, 2.0),   // 59 snail
        face(noAntennae(look(rgb(0x74c64b))), FaceParts::NoMouth),  // 60 frog
    };
    return looks;
}

// A number outside the table gets the look of kind 0. paintCostume draws nothing for a negative
// number, so kind -1 comes out as the ordinary flea.
const KindLook& lookOf(int kind) {
    const auto& looks = kindLooks();
    if (kind < 0 || kind >= static_cast<int>(looks.size())) {
        return looks[0];
    }
    return looks[static_cast<std::size_t>(kind)];
}

// Branches and stems are laid down twice, wide in the line colour and then narrower in the inner
// colour: widths 4.6 and 1.8 leave a border of 1.4 on either side. Twigs come first, then
// branches, then the stem, so that each covers the ends of the one before.
void paintAntennae(const Flea& f) {
    // The two big branched swimming antennae of a daphnia, soft and rounded.
    const Colour inner = lighten(f.body, 0.2);
    for (const double side : {-1.0, 1.0}) {
        const Point base = {kCx + side * 24.0, 56.0};
        const Point elbow = {kCx + side * 42.0, 45.0};
        const Point upper = {kCx + side * 52.0, 31.0};
        const Point lower = {kCx + side * 55.0, 51.0};
        for (const Point tip : {upper, lower}) {
            for (const double spread : {-0.5, 0.5}) {
                // Dividing by the length gives the direction of the branch, and (-dy, dx) is at
                // right angles to it. Each twig runs 5 along and 4 to one side. For the right
                // upper branch dx is 10, dy is -14 and the length about 17.2, so spread 0.5 ends
                // about (6.2, -1.7) from the tip.
                const double dx = tip.x - elbow.x;
                const double dy = tip.y - elbow.y;
                const double length = std::sqrt(dx * dx + dy * dy);
                const Point end = {tip.x + (dx / length) * 5.0 - (dy / length) * spread * 8.0,
                                   tip.y + (dy / length) * 5.0 + (dx / length) * spread * 8.0};
                line(f.cr, tip, end, f.line, 1.8);
            }
            line(f.cr, elbow, tip, f.line, 4.6);
            line(f.cr, elbow, tip, inner, 1.8);
        }
        curve(f.cr, base, {kCx + side * 32.0, 48.0}, {kCx + side * 37.0, 45.5}, elbow, f.line, 5.6);
        curve(f.cr, base, {kCx + side * 32.0, 48.0}, {kCx + side * 37.0, 45.5}, elbow, inner, 2.6);
    }
}

// Must be painted before the shell, which then covers the root of the spine.
void paintTailSpine(const Flea& f) {
    cairo_t* cr = f.cr;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 62.0, 100.0);
    cairo_curve_to(cr, 70.0, 108.0, 78.0, 113.0, 86.0, 117.0);
    cairo_curve_to(cr, 80.0, 110.0, 76.0, 104.0, 73.0, 98.0);
    cairo_close_path(cr);
    fillStroke(cr, f.body, f.line, 2.0);
}

// Light, shade, legs and gut are painted inside a clip, which lets the gradients be plain
// rectangles over the full box.
void paintBody(const Flea& f, double alpha) {
    cairo_t* cr = f.cr;
    paintTailSpine(f);
    bodyPath(cr);
    fill(cr, withAlpha(f.body, alpha));
    {
        SavedState state(cr);
        clipToBody(cr);
        // Light from the upper left, a little shade below: the round, glassy look of a daphnia.
        cairo_rectangle(cr, 0.0, 0.0, kFleaBox, kFleaBox);
        fillRadial(cr, 47.0, 50.0, 38.0, rgb(0xffffff, 0.6), rgb(0xffffff, 0.0));
        cairo_rectangle(cr, 0.0, 0.0, kFleaBox, kFleaBox);
        fillVertical(cr, 70.0, kBottom, withAlpha(darken(f.body, 0.3), 0.0),
                     withAlpha(darken(f.body, 0.3), 0.3));
        // The small legs and the gut, seen through the shell.
        for (int i = 0; i < 3; ++i) {
            const double y = 86.0 + i * 6.0;
            curve(cr, {36.0 + i * 2.0, y}, {40.0, y + 2.0}, {44.0, y + 2.0}, {47.0, y - 1.0},
                  withAlpha(f.line, 0.35), 2.0);
        }
        curve(cr, {70.0, 84.0}, {76.0, 90.0}, {74.0, 98.0}, {68.0, 103.0}, withAlpha(f.line, 0.25), 3.0);
    }
    // The path is set again because clipping used it up. The stroke waits until the clip has
    // ended, as half its width lies outside the ellipse and would be cut off.
    bodyPath(cr);
    stroke(cr, f.line, kLineWidth);
}

void paintEye(const Flea& f) {
    cairo_t* cr = f.cr;
    switch (f.expression) {
        case Expression::Calm:
            circle(cr, kEye.x, kEye.y, kEyeR);
            fill(cr, kDarkInk);
            circle(cr, kEye.x + 3.8, kEye.y - 4.0, 4.2);
            fill(cr, kWhite);
            circle(cr, kEye.x - 4.0, kEye.y + 4.2, 1.9);
            fill(cr, kWhite);
            break;
        case Expression::Surprised:
            circle(cr, kEye.x, kEye.y, kEyeR + 1.5);
            fillStroke(cr, kWhite, kDarkInk, 2.4);
            circle(cr, kEye.x, kEye.y, 4.2);
            fill(cr, kDarkInk);
            circle(cr, kEye.x + 1.4, kEye.y - 1.4, 1.2);
            fill(cr, kWhite);
            break;
        case Expression::Asleep:
            curve(cr, {kEye.x - 9.0, kEye.y}, {kEye.x - 4.0, kEye.y + 6.0}, {kEye.x + 4.0, kEye.y + 6.0},
                  {kEye.x + 9.0, kEye.y}, kDarkInk, 3.0);
            break;
        case Expression::Dead:
            line(cr, {kEye.x - 7.0, kEye.y - 7.0}, {kEye.x + 7.0, kEye.y + 7.0}, kDarkInk, 3.4);
            line(cr, {kEye.x - 7.0, kEye.y + 7.0}, {kEye.x + 7.0, kEye.y - 7.0}, kDarkInk, 3.4);
            break;
    }
}

// y grows downwards, so control points with a larger y than the ends make a smile. Dead has one
// control point above and one below, which gives a wavy line.
void paintMouth(const Flea& f) {
    cairo_t* cr = f.cr;
    switch (f.expression) {
        case Expression::Calm:
        case Expression::Asleep:
            curve(cr, {kMouth.x - 6.0, kMouth.y - 1.0}, {kMouth.x - 3.0, kMouth.y + 4.0},
                  {kMouth.x + 3.0, kMouth.y + 4.0}, {kMouth.x + 6.0, kMouth.y - 1.0}, kDarkInk, 2.2);
            break;
        case Expression::Surprised:
            ellipse(cr, kMouth.x, kMouth.y + 3.0, 4.6, 5.8);
            fill(cr, rgb(0x6a2430));
            ellipse(cr, kMouth.x, kMouth.y + 6.0, 2.8, 2.0);
            fill(cr, rgb(0xff8fa0));
            break;
        case Expression::Dead:
            curve(cr, {kMouth.x - 6.0, kMouth.y + 1.0}, {kMouth.x - 2.0, kMouth.y - 2.0},
                  {kMouth.x + 2.0, kMouth.y + 4.0}, {kMouth.x + 6.0, kMouth.y + 1.0}, kDarkInk, 2.2);
            break;
    }
}

void paintCheeks(const Flea& f) {
    if (f.expression == Expression::Dead) {
        return;
    }
    ellipse(f.cr, 41.0, 73.0, 5.5, 3.4);
    fill(f.cr, kBlush);
    ellipse(f.cr, 79.0, 73.0, 5.5, 3.4);
    fill(f.cr, kBlush);
}

// None paints nothing, EyeOnly just the eye, NoMouth the eye and cheeks, and All adds the mouth.
// It runs after the OnBody costume, so a pattern on the shell can't cover the eye.
void paintFace(const Flea& f, FaceParts parts) {
    if (parts == FaceParts::None) {
        return;
    }
    paintEye(f);
    if (parts == FaceParts::All || parts == FaceParts::NoMouth) {
        paintCheeks(f);
    }
    if (parts == FaceParts::All) {
        paintMouth(f);
    }
}

// Shock lines and a drop of sweat: the flea has just been grabbed.
void paintSurprise(cairo_t* cr) {
    sweatDrop(cr, 97.0, 30.0, 17.0);
    const Point centre = {30.0, 26.0};
    for (const double angle : {-150.0, -115.0, -80.0}) {
        // Negative angles point upwards, as y grows down. Each ray runs from 7 to 15 units away
        // from (30, 36); at -80 degrees that is from about (31.2, 29.1) to (32.6, 21.2).
        const double a = angle * std::numbers::pi / 180.0;
        line(cr, {centre.x + 7.0 * std::cos(a), centre.y + 7.0 * std::sin(a) + 10.0},
             {centre.x + 15.0 * std::cos(a), centre.y + 15.0 * std::sin(a) + 10.0}, rgb(0xff5a5a), 2.6);
    }
}

// Once the transform is set, costumes can draw in plain box coordinates and needn't know of scale,
// shift or tilt. The look and the kind number are separate arguments, so the dead and the plain
// flea can bring their own look and pass kind 0, whose costume is empty.
void paintWholeFlea(cairo_t* cr, const KindLook& kind, int kindNumber, Expression expression,
                    Language language) {
    const Flea f = {cr, kind.body, darken(kind.body, 0.45), expression, language};
    SavedState state(cr);
    cairo_translate(cr, kFleaBox / 2.0, kFleaBox / 2.0);
    cairo_scale(cr, kind.scale, kind.scale);
    // The shift is divided by the scale because scaling applies to it too. Kind 2 has scale 0.82
    // and dy -14: -14 / 0.82 is about -17.07, which scales back to -14, so the centre of the box
    // lands at (60, 46).
    cairo_translate(cr, -kFleaBox / 2.0 + kind.shift.x / kind.scale,
                    -kFleaBox / 2.0 + kind.shift.y / kind.scale);
    // The tilt of 9 degrees anticlockwise is set before the first layer, so that costume, face and
    // shock lines lean together.
    if (expression == Expression::Surprised) {
        cairo_translate(cr, kCx, kCy);
        cairo_rotate(cr, -9.0 * std::numbers::pi / 180.0);
        cairo_translate(cr, -kCx, -kCy);
    }
    paintCostume(kindNumber, f, Layer::Behind);
    if (kind.plainBody) {
        if (kind.antennae) {
            paintAntennae(f);
        }
        paintBody(f, kind.bodyAlpha);
        {
            // The clip holds for the OnBody layer alone. It must be gone before the Front layer,
            // where arms and crowns reach past the shell.
            SavedState clip(cr);
            clipToBody(cr);
            paintCostume(kindNumber, f, Layer::OnBody);
        }
        paintFace(f, kind.face);
    }
    paintCostume(kindNumber, f, Layer::Front);
    if (expression == Expression::Surprised) {
        paintSurprise(cr);
    }
}

struct FrameColours {
    Colour light;
    Colour dark;
};

FrameColours frameColours(int frame) {
    switch (frame) {
        case 1:
            return {rgb(0xe9eef5), rgb(0x8e9aab)};
        case 2:
            return {rgb(0xffe27a), rgb(0xc08a1c)};
        default:
            return {rgb(0xe3b07a), rgb(0x9a6436)};
    }
}

// Works from the outside in: frame band, its edge, backdrop panel, bubbles, then the panel's edge.
// The band runs from 4 to 15, so the top star at y 9.5 sits in its middle. Frame 2 gets stars,
// frame 1 small discs and frame 0 no ornament.
void paintPortraitFrame(cairo_t* cr, int frame, Colour backdrop) {
    const FrameColours colours = frameColours(frame);
    roundedRect(cr, 4.0, 4.0, 152.0, 152.0, 24.0);
    fillVertical(cr, 4.0, 156.0, colours.light, colours.dark);
    roundedRect(cr, 4.0, 4.0, 152.0, 152.0, 24.0);
    stroke(cr, darken(colours.dark, 0.25), 2.5);
    roundedRect(cr, 15.0, 15.0, 130.0, 130.0, 15.0);
    fillRadial(cr, 70.0, 62.0, 96.0, lighten(backdrop, 0.55), backdrop);
    for (const Point p : {Point{30.0, 118.0}, Point{124.0, 36.0}, Point{132.0, 100.0}}) {
        bubble(cr, p.x, p.y, 4.5);
    }
    roundedRect(cr, 15.0, 15.0, 130.0, 130.0, 15.0);
    stroke(cr, darken(colours.dark, 0.2), 2.0);
    if (frame == 2) {
        for (const Point p : {Point{80.0, 9.5}, Point{14.0, 146.0}, Point{146.0, 146.0}}) {
            star(cr, p.x, p.y, 7.5, 3.4, 5);
            fillStroke(cr, rgb(0xfff3b0), rgb(0xb07d12), 1.4);
        }
    } else if (frame == 1) {
        for (const Point p :
             {Point{10.0, 10.0}, Point{150.0, 10.0}, Point{10.0, 150.0}, Point{150.0, 150.0}}) {
            circle(cr, p.x, p.y, 3.0);
            fillStroke(cr, rgb(0xffffff), rgb(0x7d8898), 1.2);
        }
    }
}

Colour backdropFor(Colour body) {
    return lighten(mix(body, rgb(0x7cc8f4), 0.5), 0.42);
}

}  // namespace

void paintFlea(cairo_t* cr, int kind, Expression expression, Language language) {
    paintWholeFlea(cr, lookOf(kind), kind, expression, language);
}

// Must name each kind whose costume chooses its words by Flea::language; one left out would be
// reported as needing no English copy.
bool kindWearsWords(int kind) {
    return kind == WF_KIND_OBLIGATION;
}

// Takes half the scaled box off the centre first. With centre (100, 50) and scale 0.5 the origin
// goes to (70, 20), and the box's (60, 60) lands on (100, 50). No language is passed on, so a
// costume with words shows Japanese here.
void paintFleaAt(cairo_t* cr, int kind, Point centre, double scale, Expression expression) {
    SavedState state(cr);
    cairo_translate(cr, centre.x - kFleaBox / 2.0 * scale, centre.y - kFleaBox / 2.0 * scale);
    cairo_scale(cr, scale, scale);
    paintFlea(cr, kind, expression);
}

void paintPortraitAt(cairo_t* cr, int kind, Point centre, double scale, Language language) {
    SavedState state(cr);
    cairo_translate(cr, centre.x - kPortraitBox / 2.0 * scale, centre.y - kPortraitBox / 2.0 * scale);
    cairo_scale(cr, scale, scale);
    paintFleaPortrait(cr, kind, language);
}

// Kind 0 has an empty costume, so only body, antennae and face appear in the given colour, and the
// language has no effect.
void paintPlainFleaAt(cairo_t* cr, Colour body, Point centre, double scale) {
    SavedState state(cr);
    cairo_translate(cr, centre.x - kFleaBox / 2.0 * scale, centre.y - kFleaBox / 2.0 * scale);
    cairo_scale(cr, scale, scale);
    paintWholeFlea(cr, look(body), 0, Expression::Calm, Language::Japanese);
}

namespace {

// The portrait frame shows how precious a kind is: wood, silver, or gold for the rarest.
int frameFor(int kind) {
    const std::int32_t price = WF_Catalogue::getKind(kind).price;
    // Prices up to 99 give 0, 100 to 999 give 1, and 1000 or more give 2, the numbers that
    // frameColours and paintPortraitFrame tell apart.
    return price >= 1000 ? 2 : (price >= 100 ? 1 : 0);
}

}  // namespace

void paintFleaPortrait(cairo_t* cr, int kind, Language language) {
    const KindLook& k = lookOf(kind);
    paintPortraitFrame(cr, frameFor(kind), backdropFor(k.body));
    SavedState state(cr);
    roundedRect(cr, 15.0, 15.0, 130.0, 130.0, 15.0);
    cairo_clip(cr);
    const double scale = 1.04;
    // The middle of the flea's box goes to (80, 82). At 1.04 it spans 17.6 to 142.4 across and
    // 19.6 to 144.4 down, within the panel's 15 to 145. The clip keeps parts that reach outside
    // their box off the frame.
    cairo_translate(cr, 80.0 - 60.0 * scale, 82.0 - 60.0 * scale);
    cairo_scale(cr, scale, scale);
    paintFlea(cr, kind, Expression::Calm, language);
}

// Builds the silhouette from the separate painters, because paintBody would add highlight, legs
// and gut. The question mark is drawn after the saved state has ended, so its place is in portrait
// coordinates, not in those of the flea's box.
void paintUnknownPortrait(cairo_t* cr) {
    paintPortraitFrame(cr, 0, rgb(0x3c4a78));
    {
        SavedState state(cr);
        cairo_translate(cr, 80.0 - 60.0, 84.0 - 60.0);
        const Colour shape = rgb(0x28304f, 0.9);
        const Flea f = {cr, shape, shape, Expression::Calm, Language::Japanese};
        paintAntennae(f);
        paintTailSpine(f);
        bodyPath(cr);
        fill(cr, shape);
    }
    TextStyle question;
    question.size = 70.0;
    question.colour = rgb(0xfff6d8);
    question.outline = rgb(0x1d2340);
    question.outlineWidth = 4.0;
    drawText(cr, "?", {80.0, 86.0}, question);
}

// The grey flea makes a half turn about (60, 66) at 0.9 size, which swaps left and right as well
// as top and bottom: (60, 60) ends at (60, 71.4). That state is undone before the soul is drawn,
// so the soul stays upright.
void paintDeadFlea(cairo_t* cr) {
    KindLook grey = look(rgb(0xb8bcc4));
    grey.bodyAlpha = 0.85;
    {
        SavedState state(cr);
        cairo_translate(cr, 60.0, 66.0);
        cairo_rotate(cr, std::numbers::pi);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -60.0, -66.0);
        paintWholeFlea(cr, grey, 0, Expression::Dead, Language::Japanese);
    }
    // Its little soul leaving.
    SavedState state(cr);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 92.0, 30.0);
    cairo_curve_to(cr, 80.0, 30.0, 80.0, 12.0, 92.0, 10.0);
    cairo_curve_to(cr, 104.0, 10.0, 106.0, 24.0, 100.0, 30.0);
    cairo_curve_to(cr, 106.0, 38.0, 112.0, 38.0, 114.0, 34.0);
    cairo_curve_to(cr, 110.0, 44.0, 98.0, 42.0, 92.0, 30.0);
    cairo_close_path(cr);
    fillStroke(cr, rgb(0xffffff, 0.9), rgb(0x9aa6c0), 1.6);
    circle(cr, 89.0, 19.0, 1.6);
    fill(cr, kDarkInk);
    circle(cr, 96.0, 19.0, 1.6);
    fill(cr, kDarkInk);
}

namespace flea {

// Only sets the path; the caller has to fill, stroke or clip it. One shared ellipse keeps shell,
// outline and clip aligned.
void bodyPath(cairo_t* cr) {
    ellipse(cr, kCx, kCy, kRx, kRy);
}

// A cairo clip can only shrink, so the caller needs a SavedState around this call to get the full
// area back.
void clipToBody(cairo_t* cr) {
    bodyPath(cr);
    cairo_clip(cr);
}

void limb(const Flea& f, Point from, Point to, double width) {
    limb(f, from, to, width, f.body);
}

// The wide line under the narrow one leaves a border of 1.5 on each side. Where two limbs meet,
// the later outline crosses the earlier limb.
void limb(const Flea& f, Point from, Point to, double width, Colour fillColour) {
    line(f.cr, from, to, f.line, width + 3.0);
    line(f.cr, from, to, fillColour, width);
}

void hand(const Flea& f, Point at, double radius) {
    circle(f.cr, at.x, at.y, radius);
    fillStroke(f.cr, f.body, f.line, 2.2);
}

// Cover 0 puts the edge of the lid at the top of the eye, 0.5 at the middle and 1 at the bottom.
// The lid is painted over the eye, so it belongs in the Front layer. Other expressions are
// skipped, as their eyes have different shapes.
void eyelid(const Flea& f, double cover) {
    if (f.expression != Expression::Calm) {
        return;
    }
    cairo_t* cr = f.cr;
    const double lidY = kEye.y - kEyeR + cover * 2.0 * kEyeR;
    {
        SavedState state(cr);
        // The clip is half a unit wider than the eye, so that no dark rim is left around the lid.
        circle(cr, kEye.x, kEye.y, kEyeR + 0.5);
        cairo_clip(cr);
        cairo_rectangle(cr, kEye.x - kEyeR - 1.0, kEye.y - kEyeR - 1.0, 2.0 * kEyeR + 2.0,
                        lidY - (kEye.y - kEyeR - 1.0));
        fill(cr, lighten(f.body, 0.1));
    }
    // Half the chord of the eye at the height of the lid. With cover 0.35 the lid is 0.3 radii
    // above the centre and half is about 0.95 radii. The max avoids the root of a negative number
    // when cover is outside 0 to 1.
    const double half = std::sqrt(std::max(0.0, kEyeR * kEyeR - (lidY - kEye.y) * (lidY - kEye.y)));
    line(cr, {kEye.x - half - 1.5, lidY}, {kEye.x + half + 1.5, lidY}, kDarkInk, 2.4);
}

// Doesn't look at the expression and is drawn on the same spot as paintMouth, so the kind's look
// must leave the ordinary mouth out.
void sadMouth(const Flea& f) {
    curve(f.cr, {kMouth.x - 6.0, kMouth.y + 3.0}, {kMouth.x - 3.0, kMouth.y - 1.5},
          {kMouth.x + 3.0, kMouth.y - 1.5}, {kMouth.x + 6.0, kMouth.y + 3.0}, kDarkInk, 2.2);
}

void sweatDrop(cairo_t* cr, double cx, double cy, double size) {
    drop(cr, cx, cy, size);
    fillStroke(cr, rgb(0xa8e2ff), rgb(0x3d8fc6), 1.6);
    ellipse(cr, cx - size * 0.1, cy + size * 0.12, size * 0.08, size * 0.14);
    fill(cr, rgb(0xffffff, 0.9));
}

// Puts the centre of the body, not of the box, on the given point. There are no antennae and no
// costume, but the expression is inherited, so small copies are startled together with the big
// flea.
void miniFlea(const Flea& f, Point centre, double scale, Colour body) {
    SavedState state(f.cr);
    cairo_translate(f.cr, centre.x, centre.y);
    cairo_scale(f.cr, scale, scale);
    cairo_translate(f.cr, -kCx, -kCy);
    const Flea mini = {f.cr, body, darken(body, 0.45), f.expression, f.language};
    paintBody(mini, 0.92);
    paintFace(mini, FaceParts::All);
}

void necktie(cairo_t* cr, double top, Colour colour) {
    polygon(cr, {{kCx - 4.0, top}, {kCx + 4.0, top}, {kCx + 2.5, top + 4.0}});
    fillStroke(cr, colour, darken(colour, 0.4), 1.4);
    polygon(cr, {{kCx - 2.5, top + 4.0},
                 {kCx + 2.5, top + 4.0},
                 {kCx + 6.0, top + 18.0},
                 {kCx, top + 24.0},
                 {kCx - 6.0, top + 18.0}});
    fillStroke(cr, colour, darken(colour, 0.4), 1.4);
}

// The jacket reaches across the whole box and counts on the OnBody clip to trim it. It leaves a V
// open from y 82 to 104, which the white shirt fills; a tie has to be painted afterwards.
void suit(const Flea& f, Colour jacket) {
    cairo_t* cr = f.cr;
    polygon(cr, {{0.0, 82.0},
                 {kCx - 10.0, 82.0},
                 {kCx, 104.0},
                 {kCx + 10.0, 82.0},
                 {120.0, 82.0},
                 {120.0, 120.0},
                 {0.0, 120.0}});
    fill(cr, jacket);
    polygon(cr, {{kCx - 10.0, 82.0}, {kCx + 10.0, 82.0}, {kCx, 104.0}});
    fill(cr, kWhite);
}

// A kind outside the range gets no costume. The saved state keeps a clip, dash or transform set by
// a costume from reaching the next layer. The everyday table holds kinds 0 to 30 and isn't checked
// again further on, so kLastEverydayKind must not go beyond 30.
void paintCostume(int kind, const Flea& f, Layer layer) {
    if (kind < 0 || kind >= kWaterFleaKindCount) {
        return;
    }
    SavedState state(f.cr);
    if (kind <= kLastEverydayKind) {
        paintEverydayCostume(kind, f, layer);
    } else {
        paintSeasonalCostume(kind, f, layer);
    }
}

}  // namespace flea

}  // namespace assetgen
