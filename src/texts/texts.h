#pragma once

#include "texts/language.h"
#include "texts/text_key.h"

// The texts the game shows, in the chosen language or in a given one. Store keys and log lines
// are never looked up here: they stay the same in every language.
class Texts {
public:
    Texts() = delete;

    static const char* get(TextKey key);
    static const char* get(TextKey key, Language language);

    // A kind's name and picture-book description by kind number. A number that names no kind
    // answers the ordinary water flea's, with a log line.
    static const char* kindName(int kind);
    static const char* kindName(int kind, Language language);
    static const char* kindDetail(int kind);
    static const char* kindDetail(int kind, Language language);
};
