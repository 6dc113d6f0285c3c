#include "engine/shown_text.h"

#include <cstdint>

#include "engine/log.h"

namespace engine {

namespace {

// The length of the valid UTF-8 sequence at `at` whose code point is no control character, or
// 0 when the byte there has to be escaped.
std::size_t printableSequence(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead >= 0x20 && lead < 0x7f) return 1;
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        point = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        point = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
        point = (point << 6) | (byte(at + i) & 0x3f);
    }
    // Overlong forms, surrogates, code points past Unicode and the C1 controls.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return 0;
    if (point >= 0x80 && point <= 0x9f) return 0;
    return length;
}

std::string escaped(const std::string& text, bool reversible) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (reversible && (c == '\\' || c == '\t' || c == '\n' || c == '\r')) {
            shown += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
            ++at;
            continue;
        }
        const std::size_t length = printableSequence(text, at);
        if (length == 0) {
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
    bool plain = !text.empty();
    for (const char c : text) plain = plain && isPlainForShell(c);
    if (plain) return text;
    if (shownText(text) == text) {
        std::string quoted = "'";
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
