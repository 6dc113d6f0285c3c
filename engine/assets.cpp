/*
 * Turns asset paths into files under one root and reads picture sizes from their headers. A path
 * is first checked as text, then lookup picks the language's copy or the default one, and
 * fileUnderRoot checks the result again after links are resolved. A picture that is expected but
 * not yet on disk reads as missing, while its path goes to the request handler and pictureSize
 * answers with the announced size. Sizes are cached under the path that was asked for, so the
 * cache has to be cleared when the language changes.
 */
#include "engine/assets.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "engine/log.h"
#include "engine/shown_text.h"

namespace engine {

// Compares whole path components, so "a..b/x.png" passes while "Image/../x.png" does not. An
// embedded NUL is refused because file calls that take C strings would end the path there.
bool isPlainAssetPath(const std::string& assetPath) {
    if (assetPath.empty() || assetPath.front() == '/' || assetPath.find('\0') != std::string::npos) {
        return false;
    }
    const std::filesystem::path path(assetPath);
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> languagePicturePath(const std::string& assetPath, const std::string& language) {
    static const std::string kPictures = "Image/";
    if (language == kDefaultPictureLanguage || assetPath.rfind(kPictures, 0) != 0) return std::nullopt;
    return kPictures + language + "/" + assetPath.substr(kPictures.size());
}

namespace {

// A code is only ever a folder name: two or three small letters, nothing a path could hide in.
// One side of a picture in a listing: 1 to 16384 pixels, digits only.
bool parsePictureSide(const std::string& text, int& side) {
    // At most five digits reach stoi, so it can neither throw nor overflow; signs, spaces and a
    // trailing carriage return are refused too.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    side = std::stoi(text);
    return side >= 1 && side <= 16384;
}

// The code becomes part of a path that lookup does not check again as text, so "en" passes but
// "en-US", "../" and an empty code do not.
bool isLanguageCode(const std::string& code) {
    return (code.size() == 2 || code.size() == 3) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

AssetLibrary::AssetLibrary(std::filesystem::path root) : root_(std::move(root)) {
    std::error_code error;
    // The root is made canonical once so that fileUnderRoot can compare it, component by
    // component, with canonical file paths. On an error the root stays as given.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(root_, error);
    if (!error) root_ = canonical;
}

void AssetLibrary::setLanguage(const std::string& code) {
    if (isLanguageCode(code)) {
        language_ = code;
    } else {
        Log::writef("unknown language for the pictures: \"%s\"; the default ones are shown", code.c_str());
        language_ = kDefaultPictureLanguage;
    }
    forgetSizes();
}

// The order matters: the language's file, then the language's copy on its way, then the default
// file, then the default on its way. Both "on its way" cases ask for the picture and return
// nothing.
std::optional<std::string> AssetLibrary::lookup(const std::string& assetPath) const {
    if (!isPlainAssetPath(assetPath)) {
        Log::writef("asset path refused: \"%s\"", assetPath.c_str());
        return std::nullopt;
    }
    if (const auto own = languagePicturePath(assetPath, language_)) {
        if (fileUnderRoot(*own)) return own;
        // The default copy would show the other language's words until the player's arrives.
        if (requestIfExpected(*own)) return std::nullopt;
    }
    if (fileUnderRoot(assetPath)) return assetPath;
    requestIfExpected(assetPath);
    return std::nullopt;
}

// The handler is called on each lookup that gets here, so it can receive the same path many times.
// The answer is true even when no handler is set.
bool AssetLibrary::requestIfExpected(const std::string& assetPath) const {
    if (!isExpected(assetPath)) return false;
    if (requestHandler_) requestHandler_(assetPath);
    return true;
}

void AssetLibrary::expectPicture(const std::string& assetPath, Size size) {
    if (!isPlainAssetPath(assetPath)) {
        Log::writef("asset path refused: \"%s\"", assetPath.c_str());
        return;
    }
    // A second call for the same path replaces the size. The entry stays after the file arrives,
    // but lookup tries the disk before it asks for that path.
    expected_[assetPath] = size;
}

int AssetLibrary::expectPictures(std::string_view listing) {
    int taken = 0;
    while (!listing.empty()) {
        // Without a final newline, find gives npos and the minimum makes the rest of the text the
        // last line.
        const std::size_t end = std::min(listing.find('\n'), listing.size());
        const std::string line(listing.substr(0, end));
        listing.remove_prefix(std::min(end + 1, listing.size()));
        if (line.empty()) continue;
        const std::size_t firstTab = line.find('\t');
        const std::size_t secondTab = firstTab == std::string::npos ? firstTab : line.find('\t', firstTab + 1);
        int width = 0;
        int height = 0;
        // The tab check comes first because the substr calls rely on both positions.
        // "Image/a.png", 64 and 32 parted by tabs gives a 64 by 32 picture; a third tab would land
        // in the height text and fail the digit check.
        const bool sized = secondTab != std::string::npos &&
                           parsePictureSide(line.substr(firstTab + 1, secondTab - firstTab - 1), width) &&
                           parsePictureSide(line.substr(secondTab + 1), height);
        if (!sized) {
            Log::writef("expected picture skipped, not a path, width and height: %s", shownText(line).c_str());
            continue;
        }
        const std::string path = line.substr(0, firstTab);
        expectPicture(path, Size{static_cast<float>(width), static_cast<float>(height)});
        // expectPicture returns nothing, so a refused path is noticed by its absence here. A path
        // listed twice counts twice.
        if (isExpected(path)) ++taken;
    }
    return taken;
}

std::optional<std::filesystem::path> AssetLibrary::resolve(const std::string& assetPath) const {
    const auto chosen = lookup(assetPath);
    if (!chosen) return std::nullopt;
    // The chosen path goes straight to the file check; resolving it through lookup again would put
    // the language folder in twice.
    return fileUnderRoot(*chosen);
}

std::optional<std::filesystem::path> AssetLibrary::fileUnderRoot(const std::string& assetPath) const {
    std::error_code error;
    // weakly_canonical accepts a path whose file does not exist; the is_regular_file test below
    // turns that case, and folders, into nothing without a log line.
    const std::filesystem::path file = std::filesystem::weakly_canonical(root_ / assetPath, error);
    if (error) return std::nullopt;
    // After links are resolved the file must still lie under the root.
    const auto [rootEnd, fileAt] = std::mismatch(root_.begin(), root_.end(), file.begin(), file.end());
    if (rootEnd != root_.end()) {
        Log::writef("asset path leaves the assets folder: \"%s\"", assetPath.c_str());
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

std::optional<Size> AssetLibrary::pictureSize(const std::string& assetPath) const {
    const auto known = sizes_.find(assetPath);
    if (known != sizes_.end()) return known->second;
    std::optional<Size> size;
    if (const auto file = resolve(assetPath)) {
        size = readPngSize(*file);
        if (!size) size = readWebpSize(*file);
        if (!size) Log::writef("not a PNG or WebP picture: \"%s\"", assetPath.c_str());
    } else if (const auto coming = expectedSize(assetPath)) {
        // Not remembered: once the file is in, its own header is read.
        return coming;
    } else {
        Log::writef("picture not found: \"%s\"", assetPath.c_str());
    }
    // Failures are remembered as well, so they are logged once; a file that arrives later is seen
    // only after forgetSizes or setLanguage.
    sizes_.emplace(assetPath, size);
    return size;
}

std::optional<Size> AssetLibrary::expectedSize(const std::string& assetPath) const {
    if (const auto own = languagePicturePath(assetPath, language_)) {
        if (const auto found = expected_.find(*own); found != expected_.end()) return found->second;
    }
    if (const auto found = expected_.find(assetPath); found != expected_.end()) return found->second;
    return std::nullopt;
}

std::optional<Size> readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), header.begin())) return std::nullopt;
    if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') {
        return std::nullopt;
    }
    auto bigEndian = [&](int at) {
        // The casts come before the shifts because an unsigned char promotes to int, where a high
        // byte shifted by 24 would not fit. Bytes 00 00 01 40 give 320.
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Size> readWebpSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Thirty bytes reach the end of the longest layout read below, the extended one, whose height
    // ends at byte 29. A shorter file is refused.
    std::array<unsigned char, 30> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    auto is = [&](int at, const char* text) { return std::equal(text, text + 4, header.begin() + at); };
    auto littleEndian = [&](int at, int bytes) {
        std::uint32_t value = 0;
        // Starts at the highest byte, so 40 01 becomes 0x0140, or 320.
        for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | header[static_cast<std::size_t>(at + i)];
        return value;
    };
    if (!is(0, "RIFF") || !is(8, "WEBP")) return std::nullopt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (is(12, "VP8 ")) {
        // A key frame: three bytes of frame tag, the start code, then 14-bit sizes.
        if (header[23] != 0x9d || header[24] != 0x01 || header[25] != 0x2a) return std::nullopt;
        // The mask drops the top two bits, which hold a scaling hint rather than size.
        width = littleEndian(26, 2) & 0x3fff;
        height = littleEndian(28, 2) & 0x3fff;
    } else if (is(12, "VP8L")) {
        // The signature byte, then width - 1 and height - 1 in 14 bits each.
        if (header[20] != 0x2f) return std::nullopt;
        // Width takes the low 14 bits and height the next 14; a stored 319 means 320 pixels.
        const std::uint32_t bits = littleEndian(21, 4);
        width = (bits & 0x3fff) + 1;
        height = ((bits >> 14) & 0x3fff) + 1;
    } else if (is(12, "VP8X")) {
        // Flags and reserved bytes, then the canvas's width - 1 and height - 1 in 24 bits each.
        width = littleEndian(24, 3) + 1;
        height = littleEndian(27, 3) + 1;
    } else {
        return std::nullopt;
    }
    // The 24-bit canvas sizes can far exceed the limit, and a lossy header can hold 0.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) return std::nullopt;
    return Size{static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
