#pragma once

// The languages the pictures' words are drawn in: Japanese, the default, and English, whose
// copies stand beside the default pictures in the folder "Image/en/".
namespace assetgen {

enum class Language { Japanese, English };

// The words in the language: the Japanese are the default pictures' own.
inline const char* say(Language language, const char* japanese, const char* english) {
    return language == Language::Japanese ? japanese : english;
}

}  // namespace assetgen
