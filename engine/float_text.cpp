#include "engine/float_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// A float printed with its shortest digits: "d.ddd" without the point, and the power of ten of
// the first digit.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits shortestDigits(float value) {
    char buffer[32];
    // Nine significant digits always read back to the same float; most values need fewer.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    Digits found;
    const char* cursor = buffer;
    for (; *cursor != 'e'; ++cursor) {
        if (*cursor >= '0' && *cursor <= '9') found.digits += *cursor;
    }
    found.exponent = std::atoi(cursor + 1);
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
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
