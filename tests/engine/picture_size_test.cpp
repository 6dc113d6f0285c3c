/*
 * Builds the first bytes of WebP files by hand and checks the size engine::readWebpSize finds in
 * them. Three builders, one per kind of first chunk, pack width and height in that kind's own way
 * and pass the body to webp, which puts the RIFF header before it. The test writes each row to a
 * file, reads it back and also expects readPngSize to refuse it. At the end AssetLibrary has to
 * find a WebP size behind a ".png" name.
 */
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "support/scratch_directory.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Writes the lowest byte first and drops what lies above count bytes: 750 is 0x2ee, so two bytes
// give ee 02. The count may be 4 at most, as a shift by 32 is undefined.
void appendLittleEndian(Bytes& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A WebP file's first bytes: the RIFF header, then the first chunk's name, size and body.
Bytes webp(const std::string& chunk, const Bytes& body) {
    Bytes bytes;
    append(bytes, "RIFF");
    // The RIFF size counts what follows it: 4 bytes of "WEBP", 8 of the chunk's name and size,
    // then the body. A lossless body of 5 bytes gives 17; the zeros added at the end are not
    // counted.
    appendLittleEndian(bytes, 4 + 8 + static_cast<std::uint32_t>(body.size()), 4);
    append(bytes, "WEBP");
    append(bytes, chunk);
    appendLittleEndian(bytes, static_cast<std::uint32_t>(body.size()), 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.resize(std::max<std::size_t>(bytes.size(), 40), 0);
    return bytes;
}

Bytes lossless(std::uint32_t width, std::uint32_t height, bool alpha) {
    Bytes body{0x2f};
    // Width less one fills bits 0 to 13, height less one bits 14 to 27, and alpha is bit 28: 120 x
    // 120 with alpha packs to 0x101dc077.
    appendLittleEndian(body, (width - 1) | ((height - 1) << 14) | (alpha ? 1u << 28 : 0u), 4);
    return webp("VP8L", body);
}

Bytes lossy(std::uint32_t width, std::uint32_t height) {
    Bytes body{0x50, 0x12, 0x00, 0x9d, 0x01, 0x2a};
    // Only the low 14 bits of each field are the size; the top two are scale bits, so 0xc280 still
    // means 640.
    appendLittleEndian(body, width, 2);
    appendLittleEndian(body, height, 2);
    return webp("VP8 ", body);
}

Bytes extended(std::uint32_t width, std::uint32_t height) {
    Bytes body{0x10, 0, 0, 0};
    // Three bytes can hold far more than the 16384 a picture may have, which is why the table
    // tries 16385 here.
    appendLittleEndian(body, width - 1, 3);
    appendLittleEndian(body, height - 1, 3);
    return webp("VP8X", body);
}

TEST(PictureSize, WebpPicturesOfEveryKindGiveTheirSizeAndAnythingElseNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::optional<engine::Size> size;
    };
    Bytes noStartCode = lossy(750, 1334);
    // The body begins at byte 20, so byte 23 is the first of the start code's three bytes, 0x9d.
    noStartCode[23] = 0;
    Bytes wave = lossless(120, 120, true);
    std::copy_n("WAVE", 4, wave.begin() + 8);
    Bytes cut = lossless(120, 120, true);
    // 24 bytes keep the 20 of headers, the 0x2f and three of the four size bytes.
    cut.resize(24);
    const Case cases[] = {
        {"lossless with alpha", lossless(120, 120, true), engine::Size{120, 120}},
        {"lossless without alpha", lossless(700, 820, false), engine::Size{700, 820}},
        {"lossy", lossy(750, 1334), engine::Size{750, 1334}},
        {"lossy, scale bits set", lossy(0xc000 | 640, 0x4000 | 760), engine::Size{640, 760}},
        {"extended", extended(16384, 3), engine::Size{16384, 3}},
        {"extended, larger than a picture may be", extended(16385, 3), std::nullopt},
        {"lossy, no start code", noStartCode, std::nullopt},
        {"another RIFF file", wave, std::nullopt},
        {"cut short", cut, std::nullopt},
        {"an unknown chunk", webp("ALPH", Bytes(10, 1)), std::nullopt},
    };
    store_tests::ScratchDirectory directory;
    for (const Case& c : cases) {
        const auto file = directory.path() / "picture.png";
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before it is read.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
        const std::optional<engine::Size> size = engine::readWebpSize(file);
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.what;
        if (size) {
            EXPECT_EQ(*size, *c.size) << c.what;
        }
        EXPECT_FALSE(engine::readPngSize(file).has_value()) << c.what;
    }
    // The web build's copy keeps the pictures' ".png" names over WebP data.
    const Bytes picture = lossless(90, 70, true);
    std::ofstream(directory.path() / "Help.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
    EXPECT_EQ(engine::AssetLibrary(directory.path()).pictureSize("Help.png"), (engine::Size{90, 70}));
}

}  // namespace
