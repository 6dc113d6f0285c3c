#include "texts/language.h"

namespace {

// Japanese until the player or the page says otherwise, so that nothing changes for a game
// that never chooses.
Language chosenLanguage = Language::Japanese;

}  // namespace

const char* Languages::code(Language language) {
    return language == Language::Japanese ? "ja" : "en";
}

std::optional<Language> Languages::fromCode(std::string_view code) {
    for (Language language : kAll) {
        if (code == Languages::code(language)) return language;
    }
    return std::nullopt;
}

Language Languages::fromLocale(std::string_view locale) {
    return locale.substr(0, 2) == "ja" ? Language::Japanese : Language::English;
}

Language Languages::chosen() { return chosenLanguage; }

void Languages::choose(Language language) { chosenLanguage = language; }
