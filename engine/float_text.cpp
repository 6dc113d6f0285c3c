#include "engine/float_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// A float printed with its shortest digits: "d.ddd" without the point, and the power of ten of
// the first digit.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// The decimal "digits e exponent" (digits a whole number) reads back to value.
bool readsBack(long long digits, int exponent, float value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d", digits, exponent);
    return std::strtof(text, nullptr) == value;
}

Digits shortestDigits(float value) {
    // The correctly rounded p digits are the nearest p-digit decimal, but at a power of two the
    // float below is twice as near as the one above, so the nearest p digits can fall outside
    // the range that reads back while the next p-digit decimal on the other side of the value
    // is inside it. Those two are the only p-digit candidates. Nine digits always read back.
    char buffer[32];
    long long digits = 0;
    int exponent = 0;
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        digits = 0;
        const char* cursor = buffer;
        for (; *cursor != 'e'; ++cursor) {
            if (*cursor >= '0' && *cursor <= '9') digits = digits * 10 + (*cursor - '0');
        }
        exponent = std::atoi(cursor + 1) - (precision - 1);
        if (readsBack(digits, exponent, value)) break;
        const long long other = std::strtod(buffer, nullptr) < static_cast<double>(value) ? digits + 1 : digits - 1;
        if (readsBack(other, exponent, value)) {
            digits = other;
            break;
        }
    }
    Digits found;
    found.digits = std::to_string(digits);
    // A carry (999 + 1) adds a digit: the power of ten of the first digit moves up with it.
    found.exponent = exponent + static_cast<int>(found.digits.size()) - 1;
    while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
    return found;
}

std::string scientific(const Digits& number) {
    std::string text(1, number.digits.front());
    if (number.digits.size() > 1) {
        text.push_back('.');
        text.append(number.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", number.exponent < 0 ? '-' : '+', std::abs(number.exponent));
    text.append(exponent);
    return text;
}

std::string fixed(const Digits& number, float value) {
    const int count = static_cast<int>(number.digits.size());
    std::string text;
    if (number.exponent < 0) {
        text.append("0.");
        text.append(static_cast<std::size_t>(-number.exponent - 1), '0');
        text.append(number.digits);
    } else if (number.exponent >= count - 1) {
        // A whole number takes as many characters with its exact digits as with padding zeros,
        // and the exact ones are closest.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(value));
        text.append(whole);
    } else {
        const auto whole = static_cast<std::size_t>(number.exponent + 1);
        text.append(number.digits, 0, whole);
        text.push_back('.');
        text.append(number.digits, whole);
    }
    return text;
}

}  // namespace

std::string formatFloat(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return text.append("inf");
    if (value == 0.0f) return text.append("0");
    const Digits number = shortestDigits(std::fabs(value));
    const std::string asFixed = fixed(number, std::fabs(value));
    const std::string asScientific = scientific(number);
    return text.append(asScientific.size() < asFixed.size() ? asScientific : asFixed);
}

std::optional<float> parseFloat(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // strtof also reads a plus sign and hexadecimal floats, which are no decimal floats.
    const std::size_t unsignedStart = text.front() == '-' ? 1 : 0;
    if (text.compare(0, 1, "+") == 0) return std::nullopt;
    if (text.size() >= unsignedStart + 2 && text[unsignedStart] == '0' &&
        (text[unsignedStart + 1] == 'x' || text[unsignedStart + 1] == 'X')) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    // A number beyond the floats (1e39, 1e-50) is no infinity and no zero; a tiny one that
    // still has a float (1e-40) is read, though strtof calls it out of range too.
    if (errno == ERANGE && (value == 0.0f || std::isinf(value))) return std::nullopt;
    return value;
}

}  // namespace engine
