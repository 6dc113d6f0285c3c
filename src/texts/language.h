#pragma once

#include <array>
#include <optional>
#include <string_view>

// The languages the game speaks. Japanese is the game's own; English is for the players who do
// not read it.
enum class Language { Japanese, English };

// The language codes, and the one place that holds the language the game shows now. The player
// and the page choose it at launch and on a switch; tests set it.
class Languages {
public:
    Languages() = delete;

    static constexpr std::array<Language, 2> kAll = {Language::Japanese, Language::English};

    // "ja" or "en": what the store's LANGUAGE key and the flags hold.
    static const char* code(Language language);
    // The language of a code, exactly "ja" or "en"; nothing for any other text.
    static std::optional<Language> fromCode(std::string_view code);
    // The language a locale setting such as "ja_JP.UTF-8" or "en_GB" asks for: Japanese for one
    // that starts with "ja", English for every other.
    static Language fromLocale(std::string_view locale);

    static Language chosen();
    static void choose(Language language);
};

// Chooses a language for as long as it lives, then gives back the one chosen before: for a tool
// that speaks a language of its own inside a process that may go on.
class ScopedLanguage {
public:
    explicit ScopedLanguage(Language language) : before_(Languages::chosen()) { Languages::choose(language); }
    ~ScopedLanguage() { Languages::choose(before_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    Language before_;
};
