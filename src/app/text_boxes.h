#pragma once

#include <string>
#include <vector>

#include "engine/platform.h"
#include "texts/language.h"

// Every text the game shows in a label, in both languages, filled in at its widest (the largest
// numbers, the longest date), measured in the box and at the size of the label that shows it.
// The desktop's tests run it over SDL_ttf and the web build's over the browser's measure of the
// language's font, so each platform's text measuring is held to every box.

// One line per text of the language that does not fit its box, naming the language, the label,
// the text's key or kind and the overflow; none when every text fits. Japanese, laid out by hand,
// must also keep its own size and its own line breaks.
std::vector<std::string> textsOutsideTheirBoxes(engine::Platform& platform, Language language);
