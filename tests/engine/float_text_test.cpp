/*
 * Holds engine::formatFloat and engine::parseFloat to one text form, the shortest decimal that
 * reads back as the same float. A table gives the exact spelling of chosen values and reads each
 * one back. Random bit patterns and the normal powers of two are then compared with std::to_chars,
 * the reference behind standardShortest. The last test turns to parseFloat alone, which has to use
 * up the whole text and refuse values no float can hold.
 */
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/float_text.h"

namespace {

struct FloatCase {
    float value;
    const char* text;
};

// What the standard library's shortest conversion writes, which the desktop's saves always held.
std::string standardShortest(float value) {
    char buffer[64];
    // std::to_chars writes no closing zero byte, so the string's end comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

float fromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

TEST(FloatText, WritesTheShortestTextThatReadsBackTheSameFloat) {
    const FloatCase cases[] = {
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.33333334"},
        {1e-7f, "1e-07"},
        {1e30f, "1e+30"},
        {-0.0f, "-0"},
        {0.0f, "0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {100000.0f, "1e+05"},
        {123456.0f, "123456"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::lowest(), "-3.4028235e+38"},
        {std::numeric_limits<float>::min(), "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::epsilon(), "1.1920929e-07"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const FloatCase& one : cases) {
        SCOPED_TRACE(one.text);
        EXPECT_EQ(engine::formatFloat(one.value), one.text);
        const auto read = engine::parseFloat(one.text);
        ASSERT_TRUE(read.has_value());
        // -0.0f == 0.0f holds, so comparing the values cannot tell "-0" from "0"; the sign bit
        // does.
        EXPECT_EQ(std::signbit(*read), std::signbit(one.value));
        EXPECT_EQ(*read, one.value);
    }
    // A NaN is unequal even to itself, so as a row of the table it would fail the comparison of
    // values.
    EXPECT_EQ(engine::formatFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_TRUE(std::isnan(*engine::parseFloat("nan")));
}

TEST(FloatText, MatchesTheStandardShortestConversionOnRandomFloats) {
    std::mt19937 bits(20261223);
    int checked = 0;
    while (checked < 50000) {
        const float value = fromBits(static_cast<std::uint32_t>(bits()));
        // An exponent field of all ones is an infinity or a NaN; such patterns are passed over
        // uncounted, so 50000 finite floats are compared.
        if (!std::isfinite(value)) continue;
        ++checked;
        ASSERT_EQ(engine::formatFloat(value), standardShortest(value)) << "bits " << std::hexfloat << value;
    }
}

TEST(FloatText, MatchesTheStandardShortestConversionAtEveryPowerOfTwo) {
    // Below a power of two the next float is twice as near as above it, so the nearest digits
    // of a length can miss while others of that length read back (2^-96 is 1.2621775e-29).
    EXPECT_EQ(engine::formatFloat(fromBits(0x0f800000u)), "1.2621775e-29");
    // Exponent field 0 holds zero and the subnormals, 255 the infinities and NaNs. From 1 to 254
    // an empty fraction gives the normal powers of two: 127 makes 0x3f800000, which is 1.
    for (std::uint32_t exponent = 1; exponent < 255; ++exponent) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const float value = fromBits(sign | exponent << 23);
            ASSERT_EQ(engine::formatFloat(value), standardShortest(value)) << std::hexfloat << value;
            EXPECT_EQ(engine::parseFloat(engine::formatFloat(value)), value) << std::hexfloat << value;
        }
    }
}

TEST(FloatText, ReadsOnlyAWholeNumber) {
    // Beyond the floats (neither infinity nor zero), a plus sign, hexadecimal: as from_chars.
    for (const char* text : {"", " 1", "1 ", "1.5x", "x", "0x", "1e39", "-3.4028236e+38", "1e-46", "-1e-999",
                             "+1", "0x1p3", "-0X10"}) {
        EXPECT_FALSE(engine::parseFloat(text).has_value()) << '"' << text << '"';
    }
    EXPECT_EQ(engine::parseFloat("2.5e3"), 2500.0f);
    EXPECT_EQ(engine::parseFloat("1e-40"), 1e-40f) << "a tiny float is still a float";
    // Zero digits give zero whatever the exponent, while "-1e-999" above is refused.
    EXPECT_EQ(engine::parseFloat("-0e-999"), -0.0f);
}
