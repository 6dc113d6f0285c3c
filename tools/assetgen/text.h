#pragma once

#include <filesystem>
#include <string_view>

#include "canvas.h"

// Text in the game font, Japanese or English, drawn with pango.
namespace assetgen {

// Debian's M+ (package fonts-mplus), which pango draws the pictures' words with; the build
// writes the game's font file from it (tools/gamefont).
inline constexpr const char* kMplusBoldFile = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";
inline constexpr const char* kGameFontFamily = "M PLUS 1";

// Makes the font file known to fontconfig and checks that pango resolves the family to it.
// Throws with a message that names the missing package when it cannot.
void registerGameFont();

// Each drawing thread gets its own pango font map; this drops the calling thread's one.
void releaseThreadFonts();

// At the very end, once no thread draws any more: drops every font cache, so that a leak check
// of the generator sees nothing left.
void releaseAllFonts();

enum class Align { Left, Centre, Right };

struct TextStyle {
    double size = 32.0;  // em size in pixels
    Colour colour = kInk;
    Colour outline = kClear;
    double outlineWidth = 0.0;
    Colour shadow = kClear;
    Point shadowOffset = {0.0, 3.0};
    Align align = Align::Centre;
    double lineSpacing = 1.0;  // multiple of the font's own line height
};

// Draws a block of lines (split at '\n') centred on the point.
void drawText(cairo_t* cr, std::string_view text, Point centre, const TextStyle& style);

// As drawText, with the size lowered until the block is at most maxWidth wide.
void drawTextFitted(cairo_t* cr, std::string_view text, Point centre, double maxWidth, TextStyle style);

// Words that break at spaces (English) in a box centred on the point: lines are wrapped at word
// boundaries to the box's width, and the size is lowered a step at a time until no word sticks
// out and the block, outline included, fits the box. "\n" still starts a new line. Words that
// would have to shrink below a readable size throw: they must be written shorter.
void drawTextWrapped(cairo_t* cr, std::string_view text, Point centre, Point box, TextStyle style);

// Width and height of the block in pixels.
Point measureText(cairo_t* cr, std::string_view text, const TextStyle& style);

}  // namespace assetgen
