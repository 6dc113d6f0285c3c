/*
 * Builds the list of pictures to draw, each entry holding a path, a size and a function that
 * paints it later. allPictureRecipes starts an empty list and passes it by reference through one
 * adder after another, so the list follows the order of those calls. A flea kind that wears words
 * goes through addWorded, which makes a Japanese and an English entry; other kinds get one entry
 * per picture.
 */
#include "app/asset_list.h"
#include "flea_art.h"
#include "pictures.h"

namespace assetgen {

void addFleaPictures(PictureRecipes& recipes) {
    constexpr int box = static_cast<int>(kFleaBox);
    constexpr int portrait = static_cast<int>(kPortraitBox);
    for (int kind = 0; kind < kWaterFleaKindCount; ++kind) {
        if (kindWearsWords(kind)) {
            addWorded(recipes, waterFleaSwimmingPicturePath(kind), box, box,
                      [kind](cairo_t* cr, Dice&, Language language) { paintFlea(cr, kind, Expression::Calm, language); });
            addWorded(recipes, waterFleaCapturePicturePath(kind), box, box, [kind](cairo_t* cr, Dice&, Language language) {
                paintFlea(cr, kind, Expression::Surprised, language);
            });
            addWorded(recipes, waterFleaPictureBookPicturePath(kind), portrait, portrait,
                      [kind](cairo_t* cr, Dice&, Language language) { paintFleaPortrait(cr, kind, language); });
            // A worded kind is finished here; going on would add its three paths a second time.
            continue;
        }
        recipes.push_back({waterFleaSwimmingPicturePath(kind), box, box,
                           [kind](cairo_t* cr, Dice&) { paintFlea(cr, kind, Expression::Calm); }});
        recipes.push_back({waterFleaCapturePicturePath(kind), box, box,
                           [kind](cairo_t* cr, Dice&) { paintFlea(cr, kind, Expression::Surprised); }});
        recipes.push_back({waterFleaPictureBookPicturePath(kind), portrait, portrait,
                           [kind](cairo_t* cr, Dice&) { paintFleaPortrait(cr, kind); }});
    }
    recipes.push_back(
        {"Image/WaterFlea/Dead.png", box, box, [](cairo_t* cr, Dice&) { paintDeadFlea(cr); }});
    recipes.push_back({"Image/Scenes/PictureBook/Unknown.png", portrait, portrait,
                       [](cairo_t* cr, Dice&) { paintUnknownPortrait(cr); }});
}

void addWorded(PictureRecipes& recipes, const std::string& path, int width, int height, const WordedPainter& paint) {
    recipes.push_back({path, width, height, [paint](cairo_t* cr, Dice& dice) { paint(cr, dice, Language::Japanese); }});
    // Painter and path are captured by copy because the caller's references may be gone when this
    // runs. The dice passed in are ignored: seeding from the Japanese path keeps the English
    // picture's random details independent of its own path.
    recipes.push_back({englishPicturePath(path), width, height, [paint, path](cairo_t* cr, Dice&) {
                           Dice defaultDice(path);
                           paint(cr, defaultDice, Language::English);
                       }});
}

PictureRecipes allPictureRecipes() {
    PictureRecipes recipes;
    addFleaPictures(recipes);
    addScenePictures(recipes);
    addItemPictures(recipes);
    addControlPictures(recipes);
    addStoryPictures(recipes);
    return recipes;
}

}  // namespace assetgen
