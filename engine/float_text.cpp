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
    std::string text = number.digits.substr(0, 1);
    if (number.digits.size() > 1) text += "." + number.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", number.exponent < 0 ? '-' : '+', std::abs(number.exponent));
    return text + exponent;
}

std::string fixed(const Digits& number) {
    const int count = static_cast<int>(number.digits.size());
    if (number.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') + number.digits;
    if (number.exponent >= count - 1) return number.digits + std::string(static_cast<std::size_t>(number.exponent - count + 1), '0');
    const auto whole = static_cast<std::size_t>(number.exponent + 1);
    return number.digits.substr(0, whole) + "." + number.digits.substr(whole);
}

}  // namespace

std::string formatFloat(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0.0f) return sign + "0";
    const Digits number = shortestDigits(std::fabs(value));
    const std::string asFixed = fixed(number);
    const std::string asScientific = scientific(number);
    return sign + (asScientific.size() < asFixed.size() ? asScientific : asFixed);
}

std::optional<float> parseFloat(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
