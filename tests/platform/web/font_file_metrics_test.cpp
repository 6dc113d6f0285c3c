/*
 * Checks how font bytes become line metrics in pixels, and which bytes are refused. A real font is
 * read from disk and compared with recorded measurements, while fontFile() builds a tiny file in
 * memory whose four metrics are known. The refusal test damages such a file in one place at a time
 * and expects an empty result.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "platform/web/font_file_metrics.h"

namespace {

// The smallest font file the reader accepts: a table directory with "head" and "hhea".
std::string fontFile(int unitsPerEm, int ascender, int descender, int lineGap) {
    // Font files store numbers with the high byte first. Masking also turns a negative value into
    // two's complement: -500 is written as FE 0C.
    auto u16 = [](std::string& out, int value) {
        out += static_cast<char>((value >> 8) & 0xff);
        out += static_cast<char>(value & 0xff);
    };
    auto u32 = [&](std::string& out, std::uint32_t value) {
        u16(out, static_cast<int>(value >> 16));
        u16(out, static_cast<int>(value & 0xffff));
    };
    // Units per em sit at bytes 18 and 19 of "head"; the rest stays zero.
    std::string head(54, '\0');
    head[18] = static_cast<char>(unitsPerEm >> 8);
    head[19] = static_cast<char>(unitsPerEm & 0xff);
    std::string hhea;
    u32(hhea, 0x00010000);
    u16(hhea, ascender);
    u16(hhea, descender);
    u16(hhea, lineGap);
    hhea.resize(36, '\0');

    std::string file;
    u32(file, 0x4F54544F);  // "OTTO"
    u16(file, 2);
    file.append(6, '\0');
    // The tables follow a 12-byte header and two 16-byte records, so "head" starts at 44 and
    // "hhea" at 44 + 54 = 98. The whole file is 134 bytes long.
    const std::uint32_t headAt = 12 + 2 * 16;
    const std::uint32_t hheaAt = headAt + static_cast<std::uint32_t>(head.size());
    file += "head";
    u32(file, 0);
    u32(file, headAt);
    u32(file, static_cast<std::uint32_t>(head.size()));
    file += "hhea";
    u32(file, 0);
    u32(file, hheaAt);
    u32(file, static_cast<std::uint32_t>(hhea.size()));
    return file + head + hhea;
}

TEST(FontFileMetricsTest, TheGameFontMeasuresAsTheDesktopRasteriserMeasuresIt) {
    const auto metrics = web::FontFileMetrics::read(std::string(DAPHNIA_TEST_RESOURCES) +
                                                       "/fonts/rounded-x-mplus-1m-bold.ttf");
    ASSERT_TRUE(metrics.has_value());
    // Read off SDL_ttf (TTF_FontHeight, TTF_FontLineSkip, TTF_FontAscent, TTF_FontDescent)
    // with the same file.
    struct Case {
        int pixelSize, height, lineSkip, ascent, descent;
    };
    const Case cases[] = {
        {1, 2, 2, 2, 0},        {12, 18, 18, 14, -3},   {20, 29, 29, 24, -5},
        {25, 37, 37, 29, -7},   {35, 51, 51, 41, -10},  {100, 145, 145, 116, -28},
        {200, 290, 290, 232, -57},
    };
    for (const Case& c : cases) {
        const web::FontLineMetrics line = metrics->atPixelSize(c.pixelSize);
        EXPECT_EQ(line.height, c.height) << c.pixelSize;
        EXPECT_EQ(line.lineSkip, c.lineSkip) << c.pixelSize;
        EXPECT_EQ(line.ascent, c.ascent) << c.pixelSize;
        EXPECT_EQ(line.descent, c.descent) << c.pixelSize;
    }
}

TEST(FontFileMetricsTest, TheLineGapWidensOnlyTheLineSkip) {
    const auto metrics = web::FontFileMetrics::parse(fontFile(2048, 1900, -500, 100));
    ASSERT_TRUE(metrics.has_value());
    EXPECT_EQ(metrics->unitsPerEm(), 2048);
    // Each expected value is the exact one rounded up, negative ones included: 37.1 gives 38 and
    // -9.8 gives -9.
    const web::FontLineMetrics line = metrics->atPixelSize(40);
    EXPECT_EQ(line.height, 47);    // 2400 / 2048 * 40 = 46.9
    EXPECT_EQ(line.lineSkip, 49);  // 2500 / 2048 * 40 = 48.8
    EXPECT_EQ(line.ascent, 38);    // 37.1
    EXPECT_EQ(line.descent, -9);   // -9.8
}

TEST(FontFileMetricsTest, FilesThatAreNoFontOrLackTheTablesAreRefused) {
    // Each damaged copy starts from a file that parses, as the check after the loop confirms, so a
    // refusal comes from the damage alone.
    const std::string good = fontFile(1000, 800, -200, 0);
    std::string wrongTag = good;
    wrongTag[12] = 'x';
    std::string outside = good;
    // Byte 8 of a directory record is the high byte of the table's offset.
    outside[12 + 8] = 0x7f;  // "head" starts far past the end
    std::string tinyEm = fontFile(8, 800, -200, 0);
    // Thirty bytes end two bytes into the second directory record. Dropping the last ten leaves
    // the directory whole, but "hhea" then runs past the end of the data.
    const std::string cases[] = {"", "OTTO", good.substr(0, 30), "wOFF" + good.substr(4), wrongTag, outside,
                                 tinyEm, good.substr(0, good.size() - 10)};
    for (const std::string& bytes : cases) {
        EXPECT_FALSE(web::FontFileMetrics::parse(bytes).has_value()) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(web::FontFileMetrics::parse(good).has_value());
    EXPECT_FALSE(web::FontFileMetrics::read("/nonexistent/font.ttf").has_value());
}

}  // namespace
