#include <string>

#include "flea_art.h"
#include "pictures.h"
#include "ui_style.h"

// The web app's icons: the ordinary water flea, big and round, in a cream bubble on the tank's
// water. A phone shows them from launcher size down to a browser tab, and may cut them to a
// circle, so the flea keeps to the middle and the details stay few and large. The maskable icon
// is the same picture for launchers that cut it to their own shape: the water runs to every edge
// and the bubble with the flea keeps well inside the middle circle that every shape leaves whole
// (four fifths of the width).
namespace assetgen {

namespace {

// Every icon is drawn in this box and scaled, so the sizes differ only in pixels.
constexpr double kIconBox = 512.0;
// The maskable icon's bubble, 188 points across in the plain icon, comes to 160.
constexpr double kMaskableScale = 0.85;

void paintWebIcon(cairo_t* cr, double size, double contentScale) {
    cairo_scale(cr, size / kIconBox, size / kIconBox);
    // One seed for every size, so the bubbles stand in the same places on each icon.
    Dice dice("web icon");

    cairo_rectangle(cr, 0, 0, kIconBox, kIconBox);
    fillVertical(cr, 0, kIconBox, palette::kWaterTop, palette::kWaterBottom);
    for (int i = 0; i < 3; ++i) {
        const double start = kIconBox * (0.12 + 0.3 * i) + dice.real(-12.0, 12.0);
        const double width = kIconBox * 0.09;
        polygon(cr, {{start, 0},
                     {start + width, 0},
                     {start + width * 2.2 - kIconBox * 0.14, kIconBox},
                     {start - kIconBox * 0.14, kIconBox}});
        fillVertical(cr, 0, kIconBox, rgb(0xffffff, 0.28), rgb(0xffffff, 0.0));
    }

    const Point centre = {kIconBox * 0.5, kIconBox * 0.5};
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, contentScale, contentScale);
    cairo_translate(cr, -centre.x, -centre.y);
    circle(cr, centre.x, centre.y, 188.0);
    fillRadial(cr, centre.x, centre.y, 188.0, rgb(0xfffdf6), rgb(0xffefcf));
    circle(cr, centre.x, centre.y, 188.0);
    stroke(cr, rgb(0xffffff), 10.0);
    // The flea's box is centred a little above the middle: its body hangs below the antennae.
    paintFleaAt(cr, 0, {centre.x, centre.y - 16.0}, 3.1);
    cairo_restore(cr);

    bubble(cr, 96.0, 118.0, 22.0);
    bubble(cr, 420.0, 402.0, 16.0);
    bubble(cr, 404.0, 96.0, 11.0);
}

}  // namespace

PictureRecipes webIconRecipes() {
    PictureRecipes recipes;
    for (const int size : {192, 512}) {
        recipes.push_back({"web/icon-" + std::to_string(size) + ".png", size, size,
                           [size](cairo_t* cr, Dice&) { paintWebIcon(cr, size, 1.0); }});
    }
    recipes.push_back({"web/icon-maskable-512.png", 512, 512,
                       [](cairo_t* cr, Dice&) { paintWebIcon(cr, 512, kMaskableScale); }});
    return recipes;
}

}  // namespace assetgen
