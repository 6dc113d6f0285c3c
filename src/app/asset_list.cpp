/*
 * Builds the lists of picture and sound paths the game uses, plus the English paths of the
 * pictures that contain words. Each list is made on the first call to its function and then shared
 * by reference. The paths of the water flea kinds are put together from the kind's number by the
 * same three functions that callers can use for a single picture, so list and lookup cannot drift
 * apart. The English list is derived from the list of pictures with words, so a picture added
 * there gets its English path without another entry.
 */
#include "app/asset_list.h"

#include "engine/assets.h"

namespace {

// The result ends in a slash, so callers append just the file name: kind 3 gives
// Image/WaterFlea/WF3/.
std::string waterFleaFolder(int kind) {
    return "Image/WaterFlea/WF" + std::to_string(kind) + "/";
}

// Fixed paths come first and the kinds' pictures after them. A new fixed picture has to be added
// here by hand, while a new kind is covered by the loop at the end.
std::vector<std::string> makePicturePaths() {
    std::vector<std::string> paths = {
        // Splash and title.
        "LaunchImages/750_1334.png",
        "Image/Scenes/Title/Top.png",
        "Image/Scenes/Title/Start.png",

        // Tank view.
        "Image/Scenes/Game/BackGround.png",
        "Image/Scenes/Game/Syringe.png",
        "Image/Scenes/Game/Broken.png",
        "Image/Scenes/Game/Escape.png",
        "Image/Scenes/Game/Beaker.png",
        "Image/Scenes/Game/BaitFrame.png",
        "Image/Scenes/Game/Bbt.png",
        "Image/Scenes/Game/Rbt.png",

        // Placed items as the tank view shows them.
        "Image/Scenes/Game/Items/Aquarium/Aquarium_B_back.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_B_front.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_C_back.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_C_front.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_S_back.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_S_front.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_G_back.png",
        "Image/Scenes/Game/Items/Aquarium/Aquarium_G_front.png",
        "Image/Scenes/Game/Items/Object/Objet_1.png",
        "Image/Scenes/Game/Items/Object/Objet_2.png",
        "Image/Scenes/Game/Items/Object/Objet_3.png",
        "Image/Scenes/Game/Items/Object/Objet_4.png",
        "Image/Scenes/Game/Items/Water/Water_1.png",
        "Image/Scenes/Game/Items/Water/Water_2.png",
        "Image/Scenes/Game/Items/Water/Water_3.png",
        "Image/Scenes/Game/Items/Water/Water_4.png",
        "Image/Scenes/Game/Items/Waterweed/Waterweed_1.png",
        "Image/Scenes/Game/Items/Waterweed/Waterweed_2.png",
        "Image/Scenes/Game/Items/Waterweed/Waterweed_3.png",
        "Image/Scenes/Game/Items/Waterweed/Waterweed_4.png",

        // Shop.
        "Image/Scenes/Shop/Shop_back.png",
        "Image/Scenes/Shop/Aquarium_Button.png",
        "Image/Scenes/Shop/Waterweed_Button.png",
        "Image/Scenes/Shop/Water_Button.png",
        "Image/Scenes/Shop/Objet_Button.png",
        "Image/Scenes/Shop/Aquarium_Popup.png",
        "Image/Scenes/Shop/Waterweed_Popup.png",
        "Image/Scenes/Shop/Water_Popup.png",
        "Image/Scenes/Shop/Objet_Popup.png",
        "Image/Scenes/Shop/Aquarium/Aquarium_B.png",
        "Image/Scenes/Shop/Aquarium/Aquarium_C.png",
        "Image/Scenes/Shop/Aquarium/Aquarium_S.png",
        "Image/Scenes/Shop/Aquarium/Aquarium_G.png",
        "Image/Scenes/Shop/Object/Objet_1_Shop.png",
        "Image/Scenes/Shop/Object/Objet_2_Shop.png",
        "Image/Scenes/Shop/Object/Objet_3_Shop.png",
        "Image/Scenes/Shop/Object/Objet_4_Shop.png",
        "Image/Scenes/Shop/Water/Water_1_Shop.png",
        "Image/Scenes/Shop/Water/Water_2_Shop.png",
        "Image/Scenes/Shop/Water/Water_3_Shop.png",
        "Image/Scenes/Shop/Water/Water_4_Shop.png",
        "Image/Scenes/Shop/Waterweed/Waterweed_1_Shop.png",
        "Image/Scenes/Shop/Waterweed/Waterweed_2_Shop.png",
        "Image/Scenes/Shop/Waterweed/Waterweed_3_Shop.png",
        "Image/Scenes/Shop/Waterweed/Waterweed_4_Shop.png",

        // Picture book.
        "Image/Scenes/PictureBook/PictureBook_back.png",
        "Image/Scenes/PictureBook/PopUp.png",
        "Image/Scenes/PictureBook/Unknown.png",

        // Bait.
        "Image/Bait/Bait_1.png",
        "Image/Bait/Bait_2.png",
        "Image/Bait/Bait_3.png",
        "Image/Bait/Bait_4.png",
        "Image/Bait/Bait_5.png",

        // Buttons.
        "Image/Button/Back_bt.png",
        "Image/Button/Book_Button.png",
        "Image/Button/Food_Button.png",
        "Image/Button/Help2_Button.png",
        "Image/Button/L_bt.png",
        "Image/Button/R_bt.png",
        "Image/Button/Shop_Button.png",

        // Coins.
        "Image/Coin/Coin.png",
        "Image/Coin/Coin_back.png",

        // Popups, the monthly event and the tutorial.
        "Image/Popup/Change.png",
        "Image/Popup/Not_money.png",
        "Image/Popup/Use.png",
        "Image/Popup/Close.png",
        "Image/Popup/Event_January.png",
        "Image/Popup/Event_February.png",
        "Image/Popup/Event_March.png",
        "Image/Popup/Event_April.png",
        "Image/Popup/Event_May.png",
        "Image/Popup/Event_June.png",
        "Image/Popup/Wait.png",
        "Image/Tutorial/Tutorial_1.png",
        "Image/Tutorial/Tutorial_2.png",
        "Image/Tutorial/Tutorial_3.png",
        "Image/Tutorial/TutorialNext.png",
        "Image/Tutorial/TutorialEnd.png",

        // Shared by every water flea kind.
        "Image/WaterFlea/Dead.png",
    };
    // Kinds are numbered from 0 without gaps, and each adds three paths. With a count of 3 the
    // loop would add 9, from folder WF0 to WF2, so raising the count means that all three files of
    // the new kind are expected.
    for (int kind = 0; kind < kWaterFleaKindCount; ++kind) {
        paths.push_back(waterFleaSwimmingPicturePath(kind));
        paths.push_back(waterFleaCapturePicturePath(kind));
        paths.push_back(waterFleaPictureBookPicturePath(kind));
    }
    return paths;
}

}  // namespace

// The number appears twice, in the folder and in the file name: kind 3 gives
// Image/WaterFlea/WF3/mijinko_3.png. The range is not checked, so a kind of kWaterFleaKindCount or
// more, or below 0, gives a path that allPicturePaths does not list.
std::string waterFleaSwimmingPicturePath(int kind) {
    return waterFleaFolder(kind) + "mijinko_" + std::to_string(kind) + ".png";
}

// For kind 3 this gives Image/WaterFlea/WF3/Capture_3.png, with a capital C unlike the other two
// names, which matters where file names are case-sensitive.
std::string waterFleaCapturePicturePath(int kind) {
    return waterFleaFolder(kind) + "Capture_" + std::to_string(kind) + ".png";
}

// For kind 3 this gives Image/WaterFlea/WF3/zukan_3.png.
std::string waterFleaPictureBookPicturePath(int kind) {
    return waterFleaFolder(kind) + "zukan_" + std::to_string(kind) + ".png";
}

// The static is filled once, even if several threads make the first call together, and callers may
// keep the reference for as long as the program runs.
const std::vector<std::string>& allPicturePaths() {
    static const std::vector<std::string> paths = makePicturePaths();
    return paths;
}

// Holds the plain paths, not the English ones, because englishPicturePath works from the plain
// path. Each fixed path here is also in makePicturePaths and must be spelled the same in both
// places; renaming a picture means changing both.
const std::vector<std::string>& picturesWithWords() {
    static const std::vector<std::string> paths = [] {
        // A plain local vector is filled first, since the kind's paths are computed and have to be
        // added after the literal ones; the static itself stays const.
        std::vector<std::string> worded = {
            "Image/Scenes/Title/Top.png",
            "Image/Scenes/Title/Start.png",
            "Image/Scenes/Shop/Shop_back.png",
            "Image/Scenes/PictureBook/PictureBook_back.png",
            "Image/Scenes/Shop/Aquarium_Button.png",
            "Image/Scenes/Shop/Waterweed_Button.png",
            "Image/Scenes/Shop/Water_Button.png",
            "Image/Scenes/Shop/Objet_Button.png",
            "Image/Scenes/Shop/Aquarium_Popup.png",
            "Image/Scenes/Shop/Waterweed_Popup.png",
            "Image/Scenes/Shop/Water_Popup.png",
            "Image/Scenes/Shop/Objet_Popup.png",
            "Image/Scenes/Game/Escape.png",
            "Image/Button/Book_Button.png",
            "Image/Button/Food_Button.png",
            "Image/Button/Shop_Button.png",
            "Image/Popup/Change.png",
            "Image/Popup/Not_money.png",
            "Image/Popup/Use.png",
            "Image/Popup/Close.png",
            "Image/Popup/Event_January.png",
            "Image/Popup/Event_February.png",
            "Image/Popup/Event_March.png",
            "Image/Popup/Event_April.png",
            "Image/Popup/Event_May.png",
            "Image/Popup/Event_June.png",
            "Image/Popup/Wait.png",
            "Image/Tutorial/Tutorial_1.png",
            "Image/Tutorial/Tutorial_2.png",
            "Image/Tutorial/Tutorial_3.png",
            "Image/Tutorial/TutorialNext.png",
            "Image/Tutorial/TutorialEnd.png",
        };
        // The obligation chocolate's tag is in all three of the kind's pictures.
        worded.push_back(waterFleaSwimmingPicturePath(WF_KIND_OBLIGATION));
        // These go through the path functions, so they follow any change to the naming of the
        // kinds' files.
        worded.push_back(waterFleaCapturePicturePath(WF_KIND_OBLIGATION));
        worded.push_back(waterFleaPictureBookPicturePath(WF_KIND_OBLIGATION));
        return worded;
    }();
    return paths;
}

// When the engine has no language path to give for a picture, the plain path comes back unchanged,
// so the result is never missing.
std::string englishPicturePath(const std::string& picturePath) {
    return engine::languagePicturePath(picturePath, "en").value_or(picturePath);
}

// Has the same length and order as picturesWithWords, so the entry at one index in either list
// belongs to the same picture.
const std::vector<std::string>& englishPicturePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> english;
        // Calling the function, rather than reading a global list, makes sure the source list is
        // filled before it is walked, whichever of the two is asked for first.
        for (const std::string& path : picturesWithWords()) english.push_back(englishPicturePath(path));
        return english;
    }();
    return paths;
}

// Sounds have no language copies here, so one fixed list is enough: the main music and four
// effects. A new sound has to be added by hand.
const std::vector<std::string>& allSoundPaths() {
    static const std::vector<std::string> paths = {
        "Sounds/BGM/BGM_Main.mp3",     "Sounds/SE/SE_Button.mp3",  "Sounds/SE/SE_WF_Tap.mp3",
        "Sounds/SE/SE_WF_Capture.mp3", "Sounds/SE/SE_WF_Dead.mp3",
    };
    return paths;
}
