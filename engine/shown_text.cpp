/*
 * Rewrites text so that control characters and broken UTF-8 come out as visible escapes. shownText
 * and escapedField share escaped() and differ only in its reversible flag. shellQuoted uses
 * shownText to test whether single quotes are enough, and otherwise builds the $'...' form itself
 * with printableSequence.
 */
#include "engine/shown_text.h"

#include <cstdint>

#include "engine/log.h"
#include "engine/utf8.h"

namespace engine {

namespace {

// The length of the valid UTF-8 sequence at `at` whose code point is no control character, or
// 0 when the byte there has to be escaped.
std::size_t printableSequence(const std::string& text, std::size_t at) {
    const Utf8Character character = readUtf8(text, at);
    const bool control = character.point < 0x20 || (character.point >= 0x7f && character.point <= 0x9f);
    return control ? 0 : character.length;
}

std::string escaped(const std::string& text, bool reversible) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        // Doubling the backslash keeps a literal \x1B in the text, written \\x1B, distinct from an
        // escaped control byte, written \x1B.
        if (reversible && (c == '\\' || c == '\t' || c == '\n' || c == '\r')) {
            shown += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
            ++at;
            continue;
        }
        const std::size_t length = printableSequence(text, at);
        if (length == 0) {
            // The cast stops a high byte from being sign-extended where char is signed, so 0xFF
            // gives \xFF. Just one byte is consumed, and decoding tries again at the next.
            shown += formatText("\\x%02X", static_cast<unsigned char>(c));
            ++at;
        } else {
            shown.append(text, at, length);
            at += length;
        }
    }
    return shown;
}

bool isPlainForShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '.' ||
           c == '_' || c == '-' || c == '+' || c == ':' || c == ',' || c == '@' || c == '%' || c == '=';
}

}  // namespace

std::string shownText(const std::string& text) {
    return escaped(text, false);
}

std::string escapedField(const std::string& text) {
    return escaped(text, true);
}

std::string shellQuoted(const std::string& text) {
    // An empty text does not count as plain: unquoted it would vanish from the command line, so it
    // becomes ''.
    bool plain = !text.empty();
    for (const char c : text) plain = plain && isPlainForShell(c);
    if (plain) return text;
    if (shownText(text) == text) {
        std::string quoted = "'";
        // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
        for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
    std::string quoted = "$'";
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        const std::size_t length = c == '\'' || c == '\\' ? 0 : printableSequence(text, at);
        if (c == '\'' || c == '\\') {
            quoted += '\\';
            quoted += c;
            ++at;
        } else if (length == 0) {
            quoted += formatText("\\x%02X", static_cast<unsigned char>(c));
            ++at;
        } else {
            quoted.append(text, at, length);
            at += length;
        }
    }
    return quoted + "'";
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace engine
