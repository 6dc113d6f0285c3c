#pragma once

#include <string>
#include <vector>

#include "common/game_font.h"
#include "model/wf_catalogue.h"

// Every picture, sound and font path the game loads, relative to the assets root. The asset
// generator draws exactly these files, and the asset test checks that each of them exists.

inline constexpr const char* kGameFontPath = GameFont::kPath;

inline constexpr int kWaterFleaKindCount = WF_Catalogue::kKindCount;

// The three pictures of one water flea kind (0 to 60), in the folder "Image/WaterFlea/WF<n>/".
std::string waterFleaSwimmingPicturePath(int kind);
std::string waterFleaCapturePicturePath(int kind);
std::string waterFleaPictureBookPicturePath(int kind);

const std::vector<std::string>& allPicturePaths();

// The pictures with words in them, a part of allPicturePaths(). Each has an English copy, which
// the game shows while it speaks English.
const std::vector<std::string>& picturesWithWords();
// Where a picture's English copy lies: "Image/X.png" has it at "Image/en/X.png".
std::string englishPicturePath(const std::string& picturePath);
// The English copies of picturesWithWords(), in the same order.
const std::vector<std::string>& englishPicturePaths();
const std::vector<std::string>& allSoundPaths();
