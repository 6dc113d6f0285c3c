/*
 * Reads a font's vertical measures from its bytes and scales them to whole pixels. parse checks
 * the header, finds two tables and copies four numbers out, so the bytes need not outlive it.
 * atPixelSize then works in integers alone: one scale from divideFixed, applied by multiplyFixed
 * and rounded up by ceilingPixels.
 */
#include "platform/web/font_file_metrics.h"

#include <fstream>
#include <iterator>
#include <string>

namespace web {

namespace {

constexpr std::size_t kTableRecordSize = 16;
constexpr std::size_t kDirectorySize = 12;

// Big-endian. The casts to unsigned char stop a byte of 0x80 or more from spreading its sign over
// the higher bits; the caller makes sure four bytes are there.
std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

std::uint16_t readU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(bytes[at]) << 8) |
                                      static_cast<unsigned char>(bytes[at + 1]));
}

std::int16_t readI16(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>(readU16(bytes, at));
}

// The bytes of a table, or nothing when it is absent or runs past the file.
std::optional<std::string_view> findTable(std::string_view bytes, std::string_view tag, std::size_t minimumSize) {
    const std::size_t count = readU16(bytes, 4);
    if (bytes.size() < kDirectorySize + count * kTableRecordSize) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = kDirectorySize + i * kTableRecordSize;
        if (bytes.substr(record, 4) != tag) continue;
        const std::size_t offset = readU32(bytes, record + 8);
        const std::size_t length = readU32(bytes, record + 12);
        // The offset is compared first so that the subtraction cannot wrap, and no sum of offset
        // and length is formed that could overflow a 32-bit size.
        if (length < minimumSize || offset > bytes.size() || length > bytes.size() - offset) return std::nullopt;
        return bytes.substr(offset, length);
    }
    return std::nullopt;
}

// FreeType's fixed-point steps: a 16.16 scale from 26.6 pixels per em, values scaled with
// rounding half away from zero, and the ceiling of a 26.6 value in whole pixels.
std::int64_t divideFixed(std::int64_t a, std::int64_t b) {
    return (a * 65536 + b / 2) / b;
}

std::int64_t multiplyFixed(std::int64_t a, std::int64_t b) {
    const bool negative = (a < 0) != (b < 0);
    // The sign is set aside because shifting a negative product would round it downward: -200 at
    // scale 67109 gives -205, mirroring 200.
    const std::int64_t magnitude = ((a < 0 ? -a : a) * (b < 0 ? -b : b) + 0x8000) >> 16;
    return negative ? -magnitude : magnitude;
}

int ceilingPixels(std::int64_t value26dot6) {
    // Masking with -64 rounds down to a multiple of 64 for negative values too: 819 becomes 832,
    // or 13 pixels, and -205 becomes -192, or -3.
    return static_cast<int>(((value26dot6 + 63) & -64) / 64);
}

}  // namespace

std::optional<FontFileMetrics> FontFileMetrics::parse(std::string_view bytes) {
    if (bytes.size() < kDirectorySize) return std::nullopt;
    const std::uint32_t version = readU32(bytes, 0);
    // TrueType outlines (0x00010000 or "true") or CFF outlines ("OTTO").
    if (version != 0x00010000u && version != 0x4F54544Fu && version != 0x74727565u) return std::nullopt;
    // The minimum sizes cover the fixed offsets read below, which are not checked again.
    const auto head = findTable(bytes, "head", 54);
    const auto hhea = findTable(bytes, "hhea", 36);
    if (!head || !hhea) return std::nullopt;

    FontFileMetrics metrics;
    metrics.unitsPerEm_ = readU16(*head, 18);
    metrics.ascender_ = readI16(*hhea, 4);
    metrics.descender_ = readI16(*hhea, 6);
    metrics.lineGap_ = readI16(*hhea, 8);
    // The lower bound also keeps a zero divisor out of atPixelSize for a parsed font.
    if (metrics.unitsPerEm_ < 16 || metrics.unitsPerEm_ > 16384) return std::nullopt;
    return metrics;
}

std::optional<FontFileMetrics> FontFileMetrics::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes);
}

FontLineMetrics FontFileMetrics::atPixelSize(int pixelSize) const {
    // At 16 pixels and 1000 units per em the scale is 67109, so an ascender of 800 becomes 819, 13
    // pixels. Height and line skip are summed in font units and rounded once, so they may differ
    // from sums of the rounded parts.
    const std::int64_t scale = divideFixed(std::int64_t(pixelSize) * 64, unitsPerEm_);
    FontLineMetrics line;
    line.ascent = ceilingPixels(multiplyFixed(ascender_, scale));
    line.descent = ceilingPixels(multiplyFixed(descender_, scale));
    line.height = ceilingPixels(multiplyFixed(ascender_ - descender_, scale));
    line.lineSkip = ceilingPixels(multiplyFixed(ascender_ - descender_ + lineGap_, scale));
    return line;
}

}  // namespace web
