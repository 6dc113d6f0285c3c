/*
 * Answers text lookups by picking one of two language tables and indexing it with a key or a kind
 * number. The overloads without a language pass the chosen one on to those with it. Nothing is
 * remembered between calls, so a pointer kept across a change of language still leads to the
 * former language's text.
 */
#include "texts/texts.h"

#include "engine/log.h"
#include "texts/english_kind_texts.h"
#include "texts/english_texts.h"
#include "texts/japanese_kind_texts.h"
#include "texts/japanese_texts.h"

namespace {

const TextTable& tableOf(Language language) {
    return language == Language::Japanese ? kJapaneseTexts : kEnglishTexts;
}

const KindText& kindTextOf(int kind, Language language) {
    const KindTextTable& table = language == Language::Japanese ? kJapaneseKindTexts : kEnglishKindTexts;
    // A number equal to the table's size is already out of range. Entry 0 is the fallback, so
    // neither kind table may be empty.
    if (kind < 0 || static_cast<std::size_t>(kind) >= table.size()) {
        engine::Log::writef("no kind has the number %d: its texts are the ordinary water flea's", kind);
        return table[0];
    }
    return table[static_cast<std::size_t>(kind)];
}

}  // namespace

const char* Texts::get(TextKey key) { return get(key, Languages::chosen()); }

const char* Texts::get(TextKey key, Language language) {
    // Every key below KeyCount has its entry; KeyCount itself is no text.
    const std::size_t index = static_cast<std::size_t>(key);
    // Callers such as Button::addLabel() turn the answer into a std::string, which must not be
    // built from a null pointer.
    return index < kTextKeyCount ? tableOf(language)[index].text : "";
}

const char* Texts::kindName(int kind) { return kindName(kind, Languages::chosen()); }

const char* Texts::kindName(int kind, Language language) { return kindTextOf(kind, language).name; }

const char* Texts::kindDetail(int kind) { return kindDetail(kind, Languages::chosen()); }

const char* Texts::kindDetail(int kind, Language language) { return kindTextOf(kind, language).detail; }
