#pragma once

// Every text of the game is set in this one font.
namespace GameFont {
inline constexpr const char* kPath = "fonts/rounded-x-mplus-1m-bold.ttf";
}  // namespace GameFont
