// The float text the store and its tool write and read: every float is written as the standard
// library's shortest form writes it and reads back to the very same float, and a text is read
// as a float exactly when the standard library reads it, as the same float.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/float_text.h"
#include "fuzz_check.h"

namespace {

bool sameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    std::uint32_t bitsA = 0;
    std::uint32_t bitsB = 0;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

void checkWritten(float value) {
    const std::string written = engine::formatFloat(value);
    char expected[64];
    const auto [end, error] = std::to_chars(expected, expected + sizeof expected, value);
    fuzzCheck(error == std::errc(), "to_chars writes every float");
    if (written != std::string(expected, end)) {
        std::fprintf(stderr, "formatFloat wrote \"%s\", to_chars \"%s\"\n", written.c_str(),
                     std::string(expected, end).c_str());
    }
    fuzzCheck(written == std::string(expected, end), "formatFloat writes what to_chars writes");
    const std::optional<float> read = engine::parseFloat(written);
    fuzzCheck(read.has_value(), "parseFloat reads what formatFloat wrote");
    fuzzCheck(sameFloat(*read, value), "a written float reads back as itself");
}

void checkRead(const std::string& text) {
    float expected = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
    const bool standard = error == std::errc() && end == text.data() + text.size();
    const std::optional<float> read = engine::parseFloat(text);
    if (read.has_value() != standard || (standard && !sameFloat(*read, expected))) {
        std::fprintf(stderr, "parseFloat(\"%s\") differs from from_chars (%s %a)\n", text.c_str(),
                     standard ? "reads" : "refuses", static_cast<double>(expected));
    }
    fuzzCheck(read.has_value() == standard, "parseFloat reads exactly the texts from_chars reads");
    fuzzCheck(!standard || sameFloat(*read, expected), "parseFloat reads the float from_chars reads");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first four bytes, when there are four, are the bits of a float to write.
    if (size >= sizeof(float)) {
        float value = 0.0f;
        std::memcpy(&value, data, sizeof value);
        checkWritten(value);
    }
    checkRead(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
