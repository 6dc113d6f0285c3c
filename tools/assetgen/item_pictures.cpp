/*
 * Registers the recipes for the item artwork and paints the shop's worded item pictures itself.
 * addItemPictures first loops over four item indexes, adding recipes whose lambdas hand the index
 * to painters such as paintTankBack and paintShopItem, then loops over the table of families,
 * adding a button and a list for each through addWorded. The lambdas draw when a recipe's paint is
 * called, not while the list is filled. What sets one family apart (words, colour, paths) stands
 * in the table that familyLooks returns, and both local painters read it from there.
 */
#include <array>
#include <string>

#include "item_art.h"
#include "pictures.h"
#include "ui_style.h"

// The items in the tank view and in the shop, the shop's family buttons and its item lists.
namespace assetgen {

namespace {

struct FamilyWords {
    const char* name;
    const char* effect;
};

struct FamilyLook {
    Family family;
    FamilyWords japanese;
    FamilyWords english;
    Colour colour;
    const char* buttonPath;
    const char* listPath;

    const FamilyWords& words(Language language) const {
        return language == Language::Japanese ? japanese : english;
    }
};

const std::array<FamilyLook, 4>& familyLooks() {
    // Built on the first call and kept until the program ends, so the recipes can hold references
    // to its rows.
    static const std::array<FamilyLook, 4> looks = {{
        {Family::Tank, {"水槽", "レアなミジンコが出やすくなる"}, {"Tanks", "More rare water fleas"},
         palette::kSky,
         "Image/Scenes/Shop/Aquarium_Button.png", "Image/Scenes/Shop/Aquarium_Popup.png"},
        {Family::Waterweed, {"水草", "ミジンコが早く増える"}, {"Waterweed", "Water fleas multiply faster"},
         rgb(0x58c060),
         "Image/Scenes/Shop/Waterweed_Button.png", "Image/Scenes/Shop/Waterweed_Popup.png"},
        {Family::Purifier, {"整水器", "ミジンコが長生きする"}, {"Purifiers", "Water fleas live longer"},
         rgb(0x3cc0b0),
         "Image/Scenes/Shop/Water_Button.png", "Image/Scenes/Shop/Water_Popup.png"},
        {Family::Ornament, {"置物", "レアなミジンコが出やすくなる"},
         {"Ornaments", "More rare water fleas"}, palette::kOrange,
         "Image/Scenes/Shop/Objet_Button.png", "Image/Scenes/Shop/Objet_Popup.png"},
    }};
    return looks;
}

// The coordinates are absolute and fit the 420 x 160 size that addItemPictures registers; change
// both together.
void paintFamilyButton(cairo_t* cr, const FamilyLook& look, Language language) {
    const FamilyWords& words = look.words(language);
    glossyButton(cr, 0, 0, 420, 160, 44, look.colour);
    circle(cr, 82, 78, 60);
    fillStroke(cr, rgb(0xffffff, 0.95), darken(look.colour, 0.3), 3);
    // The tank family shows index 0 at 100, the other three index 2 at 92. Both are centred on the
    // disc, which reaches from x 22 to 142.
    paintItemIcon(cr, look.family, look.family == Family::Tank ? 0 : 2, {82, 78},
                  look.family == Family::Tank ? 100 : 92);
    // Centred on 278 and at most 250 wide, the name keeps between 153 and 403: right of the disc
    // and inside the button's edge.
    drawTextFitted(cr, words.name, {278, 60}, 250, buttonTextStyle(58, look.colour));
    TextStyle effect = buttonTextStyle(21, look.colour);
    effect.outlineWidth = 2.5;
    if (language == Language::Japanese) {
        drawTextFitted(cr, words.effect, {278, 116}, 250, effect);
    } else {
        // Below the name and above the button's rim.
        drawTextWrapped(cr, words.effect, {278, 116}, {250, 50}, effect);
    }
}

// Paints the popup's panel, ribbon, hint and four empty plates. It draws no items, so the same
// plates serve whatever is laid on them.
void paintItemList(cairo_t* cr, const FamilyLook& look, Language language) {
    panel(cr, 0, 0, 640, 760, 44, palette::kCream, look.colour);
    // The ribbon's folded ends hang to 0.65 of its height below its middle: the hint stands
    // clear of them and of the icons below.
    ribbon(cr, 320, 52, 300, 78, look.colour, look.words(language).name, 50);
    TextStyle hint = bodyTextStyle(23);
    if (language == Language::Japanese) {
        drawText(cr, "ほしいアイテムをタップしてね", {320, 124}, hint);
    } else {
        drawTextFitted(cr, "Tap the item you would like", {320, 124}, 560, hint);
    }
    // Two rows of two plates, each 180 square: across, they cover 80 to 260 and 380 to 560, which
    // leaves 80 free at either side.
    for (const double y : {230.0, 530.0}) {
        for (const double x : {170.0, 470.0}) {
            roundedRect(cr, x - 90, y - 90, 180, 180, 26);
            fillStroke(cr, lighten(look.colour, 0.8), lighten(look.colour, 0.35), 3);
        }
    }
}

// The tanks' file names end in these letters where the other families use numbers. The order is
// that of the painters' indexes, and the loop below needs four entries.
const char* const kTankLetters[] = {"B", "C", "S", "G"};

}  // namespace

void addItemPictures(PictureRecipes& recipes) {
    for (int i = 0; i < 4; ++i) {
        const std::string tank =
            std::string("Image/Scenes/Game/Items/Aquarium/Aquarium_") + kTankLetters[i];
        // The index is captured by value because the recipe outlives the loop; a reference to i
        // would dangle.
        recipes.push_back(
            {tank + "_back.png", kTankW, kTankH, [i](cairo_t* cr, Dice&) { paintTankBack(cr, i); }});
        recipes.push_back(
            {tank + "_front.png", kTankW, kTankH, [i](cairo_t* cr, Dice&) { paintTankFront(cr, i); }});
        // File names count from 1 and painters from 0: Objet_1.png is painted with index 0.
        const std::string number = std::to_string(i + 1);
        recipes.push_back({"Image/Scenes/Game/Items/Object/Objet_" + number + ".png", kOrnamentW,
                           kOrnamentH, [i](cairo_t* cr, Dice&) { paintOrnament(cr, i); }});
        recipes.push_back({"Image/Scenes/Game/Items/Water/Water_" + number + ".png", kPurifierW, kPurifierH,
                           [i](cairo_t* cr, Dice&) { paintPurifier(cr, i); }});
        recipes.push_back({"Image/Scenes/Game/Items/Waterweed/Waterweed_" + number + ".png", kWeedW, kWeedH,
                           [i](cairo_t* cr, Dice&) { paintWaterweed(cr, i); }});

        recipes.push_back({std::string("Image/Scenes/Shop/Aquarium/Aquarium_") + kTankLetters[i] + ".png",
                           170, 170, [i](cairo_t* cr, Dice&) { paintShopItem(cr, Family::Tank, i); }});
        recipes.push_back({"Image/Scenes/Shop/Object/Objet_" + number + "_Shop.png", 170, 170,
                           [i](cairo_t* cr, Dice&) { paintShopItem(cr, Family::Ornament, i); }});
        recipes.push_back({"Image/Scenes/Shop/Water/Water_" + number + "_Shop.png", 170, 170,
                           [i](cairo_t* cr, Dice&) { paintShopItem(cr, Family::Purifier, i); }});
        recipes.push_back({"Image/Scenes/Shop/Waterweed/Waterweed_" + number + "_Shop.png", 170, 170,
                           [i](cairo_t* cr, Dice&) { paintShopItem(cr, Family::Waterweed, i); }});
    }
    // The row is captured by reference, which stays valid because the table is static. A copied or
    // temporary table would break the recipes.
    for (const FamilyLook& look : familyLooks()) {
        addWorded(recipes, look.buttonPath, 420, 160,
                  [&look](cairo_t* cr, Dice&, Language language) { paintFamilyButton(cr, look, language); });
        addWorded(recipes, look.listPath, 640, 760,
                  [&look](cairo_t* cr, Dice&, Language language) { paintItemList(cr, look, language); });
    }
}

}  // namespace assetgen
