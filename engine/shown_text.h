#pragma once

#include <cstddef>
#include <string>

// Texts that come from a file or a command line, made safe to print: a key, a value or a path
// can hold bytes that a terminal takes as commands (an escape sequence can rewrite the screen or
// the window's title), so those are written out as visible escapes instead.
namespace engine {

// The text with every control character (C0, DEL and the C1 range) and every byte that is not
// part of valid UTF-8 written as \xNN; anything else, other scripts included, stays as it is.
std::string shownText(const std::string& text);

// The same, reversible, for one field of a tab-separated line: backslash, tab, line feed and
// carriage return become \\, \t, \n and \r, the other control bytes \xNN.
std::string escapedField(const std::string& text);

// The text as one word for a POSIX shell: as it is when only plain characters, else in single
// quotes, or in $'...' with \xNN escapes when it holds control bytes (bash, zsh and ksh read it).
std::string shellQuoted(const std::string& text);

// "1 entry", "2 entries": a count with the word that fits it.
std::string counted(std::size_t count, const char* one, const char* many);

}  // namespace engine
