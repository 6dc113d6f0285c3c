/*
 * Checks the asset lists against the naming functions and the game's sources, then the files on
 * disk against those lists. Sizes, formats and sound lengths are read by hand from the first bytes
 * of each file; only the tests of transparency decode a picture, through Alpha and SDL_image. The
 * readers give nullopt for a file that is missing bytes or malformed, so a test asserts that there
 * is a value before it looks inside.
 */
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "app/asset_list.h"

// The generated Resources/ folder: every file the game names is there and is what its name
// says, at the size the screens are laid out for.
namespace {

// The macro must expand to a path when this is compiled. The asset paths joined to it have to be
// relative, because an absolute right-hand side of the / operator would replace the folder.
const std::filesystem::path kResources = DAPHNIA_TEST_RESOURCES;

// Gives at most limit bytes. A file that is shorter gives what it has, and one that cannot be
// opened gives none, so callers check the size before they index.
std::vector<unsigned char> readBytes(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(limit);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
    // gcount is what the last read really delivered; without this cut a short file would seem to
    // be padded with zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Joins four bytes, most significant first, as PNG stores its numbers: 0, 0, 2, 238 gives 2 * 256
// + 238 = 750. The caller makes sure that at + 3 is inside the vector. Each byte is widened before
// the shift, so a high first byte cannot run into the sign bit of an int.
std::uint32_t bigEndian32(const std::vector<unsigned char>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

struct PngHeader {
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colourType;
};

// The signature and the IHDR chunk, which a PNG must start with.
std::optional<PngHeader> readPngHeader(const std::filesystem::path& file) {
    // 33 bytes are the 8 of the signature, then the chunk's length (4), type (4), data (13) and
    // checksum (4). The checksum has to be present, but its value is not compared.
    const std::vector<unsigned char> b = readBytes(file, 33);
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() < 33 || !std::equal(signature.begin(), signature.end(), b.begin())) {
        return std::nullopt;
    }
    // The length field counts the data alone, which is 13 bytes in an IHDR. With both fields
    // confirmed, the width must start at 16, the height at 20, and the bit depth and colour type
    // are the bytes at 24 and 25.
    if (bigEndian32(b, 8) != 13 || std::string(b.begin() + 12, b.begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    return PngHeader{bigEndian32(b, 16), bigEndian32(b, 20), b[24], b[25]};
}

// The bitrate is that of the first frame, and the seconds are worked out from it, so they are
// right only as far as the whole file keeps that rate.
struct Mp3Facts {
    int bitrateKbps;
    double seconds;
};

// Reads the first MPEG-1 Layer III frame header (after an ID3v2 tag, if any), checks that the
// next frame follows where the header says it does, and estimates the length from the size.
std::optional<Mp3Facts> readMp3(const std::filesystem::path& file) {
    const std::uintmax_t size = std::filesystem::file_size(file);
    // The tag and the first frame, with the start of the one after it, have to lie within these 64
    // KiB; a longer tag makes the file count as unreadable.
    const std::vector<unsigned char> b = readBytes(file, 64 * 1024);
    std::size_t at = 0;
    if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
        // The tag's size has seven bits in each of its four bytes and leaves out the tag's own
        // 10-byte header. Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is
        // looked for at 267.
        at = 10 + ((std::size_t{b[6]} << 21) | (std::size_t{b[7]} << 14) | (std::size_t{b[8]} << 7) | b[9]);
    }
    // The length is tested first, since a tag may claim to reach past the bytes read. The mask
    // drops the lowest bit, which only tells whether a checksum follows, so both 0xfa and 0xfb
    // pass as MPEG-1 Layer III.
    if (at + 4 > b.size() || b[at] != 0xff || (b[at + 1] & 0xfe) != 0xfa) {
        return std::nullopt;
    }
    static constexpr std::array<int, 15> kBitrates = {0,   32,  40,  48,  56,  64,  80, 96,
                                                      112, 128, 160, 192, 224, 256, 320};
    static constexpr std::array<int, 3> kRates = {44100, 48000, 32000};
    const int bitrateIndex = b[at + 2] >> 4;
    const int rateIndex = (b[at + 2] >> 2) & 0x3;
    // Bitrate index 0 means a free rate that gives no frame length, 15 is invalid and rate index 3
    // is reserved. Turning them away here also keeps both table lookups in range.
    if (bitrateIndex == 0 || bitrateIndex >= 15 || rateIndex >= 3) {
        return std::nullopt;
    }
    const int bitrate = kBitrates[static_cast<std::size_t>(bitrateIndex)];
    const int padding = (b[at + 2] >> 1) & 0x1;
    // A frame holds 1152 samples, which is 144 bytes for each bit per sample, rounded down. At 128
    // kbps and 44100 Hz that is 18432000 / 44100 = 417, or 418 with the padding byte. The largest
    // product, at 320 kbps, still fits an int.
    const std::size_t frameBytes = static_cast<std::size_t>(
        144 * bitrate * 1000 / kRates[static_cast<std::size_t>(rateIndex)] + padding);
    const std::size_t next = at + frameBytes;
    // Two bytes that look like a header can turn up by chance, so a second frame must begin
    // exactly where the first one ends. Only its eleven sync bits are compared. A file with a
    // single frame is therefore refused.
    if (next + 2 > b.size() || b[next] != 0xff || (b[next + 1] & 0xe0) != 0xe0) {
        return std::nullopt;
    }
    // Everything after the tag counts as sound: 160000 bytes at 128 kbps are 1280000 bits, or 10
    // seconds.
    return Mp3Facts{bitrate, static_cast<double>(size - at) * 8.0 / (bitrate * 1000.0)};
}

// One set collects pictures, sounds and the font, so a path that stands in two lists is caught as
// well as one repeated within a list. The written-out paths at the end pin the spelling, which the
// loop over the kinds cannot do because it compares the list with the same functions.
TEST(AssetList, NamesEveryFileOnceAndEveryKindsThreePictures) {
    std::set<std::string> seen;
    for (const std::string& path : allPicturePaths()) {
        EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".png") << path;
    }
    for (const std::string& path : allSoundPaths()) {
        EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".mp3") << path;
    }
    EXPECT_TRUE(seen.insert(kGameFontPath).second);

    for (int kind = 0; kind < kWaterFleaKindCount; ++kind) {
        for (const std::string& path :
             {waterFleaSwimmingPicturePath(kind), waterFleaCapturePicturePath(kind),
              waterFleaPictureBookPicturePath(kind)}) {
            EXPECT_EQ(seen.count(path), 1u) << path;
        }
    }
    EXPECT_EQ(waterFleaSwimmingPicturePath(12), "Image/WaterFlea/WF12/mijinko_12.png");
    EXPECT_EQ(waterFleaCapturePicturePath(12), "Image/WaterFlea/WF12/Capture_12.png");
    EXPECT_EQ(waterFleaPictureBookPicturePath(7), "Image/WaterFlea/WF7/zukan_7.png");
    EXPECT_EQ(std::string(kGameFontPath), "fonts/rounded-x-mplus-1m-bold.ttf");
}

// Every whole asset path written in the game's code is one the generator makes, so a misspelt
// path cannot slip through to a picture that never loads.
TEST(AssetList, CoversEveryAssetPathTheGameCodeNames) {
    // Both calls must hand out the same container, or begin and end would not form a range.
    std::set<std::string> listed(allPicturePaths().begin(), allPicturePaths().end());
    listed.insert(allSoundPaths().begin(), allSoundPaths().end());
    listed.insert(kGameFontPath);
    // Three steps up from tests/tools/assets_test.cpp lead to the folder that holds both tests and
    // src. The compiler may give __FILE__ as a relative path, which then has to resolve from the
    // working directory; the assertion below stops the test if it does not.
    const std::filesystem::path sources =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "src";
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    // Matches only a literal that holds the whole path from quote to quote, and the group leaves
    // the quotes out. A path that is put together from pieces at run time is passed over.
    const std::regex assetPath(R"re("((?:Image|LaunchImages|Sounds|fonts)/[^"]*\.(?:png|mp3|ttf))")re");
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        // Files named asset_list are skipped: matching the list against itself would prove nothing
        // and would still raise the count.
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") ||
            entry.path().stem() == "asset_list") {
            continue;
        }
        std::ifstream in(entry.path());
        // The regex iterator keeps positions inside this string, so it needs a name and must
        // outlive the loop.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), assetPath), end; it != end; ++it) {
            ++found;
            EXPECT_EQ(listed.count((*it)[1].str()), 1u) << (*it)[1].str() << " in " << entry.path();
        }
    }
    // Without this the test would pass if the pattern or the folder no longer matched anything.
    EXPECT_GT(found, 0);
}

TEST(GeneratedAssets, EveryPictureIsAnEightBitRgbaPng) {
    for (const std::string& path : allPicturePaths()) {
        const std::optional<PngHeader> header = readPngHeader(kResources / path);
        // A missing file ends the test here, as the header could not be read from an empty
        // optional; a wrong format further down is reported and the loop goes on.
        ASSERT_TRUE(header.has_value()) << "missing or not a PNG: " << path;
        EXPECT_EQ(header->bitDepth, 8) << path;
        EXPECT_EQ(header->colourType, 6) << "not RGBA: " << path;
        EXPECT_GT(header->width, 0u) << path;
        EXPECT_GT(header->height, 0u) << path;
    }
}

// Each picture with words in it has its English copy at the same size, so the screens lay it out
// alike; the English folder holds those copies and nothing else.
TEST(GeneratedAssets, EnglishCopiesStandBesideThePicturesWithWords) {
    const std::set<std::string> listed(allPicturePaths().begin(), allPicturePaths().end());
    std::set<std::string> copies;
    for (const std::string& path : picturesWithWords()) {
        EXPECT_EQ(listed.count(path), 1u) << "not a picture of the game: " << path;
        const std::string english = englishPicturePath(path);
        // The folder en goes in right after Image/, so Image/Popup/Use.png becomes
        // Image/en/Popup/Use.png.
        EXPECT_EQ(english, "Image/en/" + path.substr(std::string("Image/").size()));
        copies.insert(english);
        const std::optional<PngHeader> original = readPngHeader(kResources / path);
        const std::optional<PngHeader> copy = readPngHeader(kResources / english);
        ASSERT_TRUE(original.has_value() && copy.has_value()) << english;
        EXPECT_EQ(copy->width, original->width) << english;
        EXPECT_EQ(copy->height, original->height) << english;
        EXPECT_EQ(copy->colourType, 6) << english;
    }
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kResources / "Image/en")) {
        // Made relative to the resources folder and written with forward slashes, the found paths
        // take the same form as those in copies. Comparing the two sets then shows a missing copy
        // and a stray file alike.
        if (!entry.is_directory()) found.insert(entry.path().lexically_relative(kResources).generic_string());
    }
    EXPECT_EQ(found, copies);
}

struct SizeCase {
    const char* path;
    std::uint32_t width;
    std::uint32_t height;
};

// The sizes the screens are laid out for.
TEST(GeneratedAssets, PicturesHaveTheSizesTheScreensAreLaidOutFor) {
    const std::vector<SizeCase> cases = {
        {"LaunchImages/750_1334.png", 750, 1334},
        {"Image/Scenes/Title/Top.png", 750, 1334},
        {"Image/Scenes/Game/BackGround.png", 750, 1334},
        {"Image/Scenes/Shop/Shop_back.png", 750, 1334},
        {"Image/Scenes/PictureBook/PictureBook_back.png", 750, 1334},
        {"Image/Scenes/Game/Items/Aquarium/Aquarium_B_back.png", 700, 820},
        {"Image/Scenes/Game/Items/Aquarium/Aquarium_G_front.png", 700, 820},
        {"Image/WaterFlea/WF0/mijinko_0.png", 120, 120},
        {"Image/WaterFlea/WF30/Capture_30.png", 120, 120},
        {"Image/WaterFlea/Dead.png", 120, 120},
        {"Image/WaterFlea/WF60/zukan_60.png", 160, 160},
        {"Image/Scenes/PictureBook/Unknown.png", 160, 160},
        {"Image/Scenes/PictureBook/PopUp.png", 460, 580},
        {"Image/Button/Book_Button.png", 130, 130},
        {"Image/Button/Food_Button.png", 130, 130},
        {"Image/Button/Shop_Button.png", 130, 130},
        {"Image/Button/Help2_Button.png", 90, 70},
        {"Image/Button/Back_bt.png", 160, 80},
        {"Image/Button/R_bt.png", 100, 100},
        {"Image/Button/L_bt.png", 100, 100},
        {"Image/Scenes/Game/Bbt.png", 150, 70},
        {"Image/Scenes/Game/Rbt.png", 150, 70},
        {"Image/Bait/Bait_5.png", 120, 120},
        {"Image/Coin/Coin_back.png", 220, 60},
        {"Image/Coin/Coin.png", 120, 120},
        {"Image/Scenes/Shop/Objet_Button.png", 420, 160},
        {"Image/Scenes/Shop/Aquarium_Popup.png", 640, 760},
        {"Image/Scenes/Shop/Water/Water_4_Shop.png", 170, 170},
        {"Image/Popup/Change.png", 500, 400},
        {"Image/Popup/Not_money.png", 500, 400},
        {"Image/Popup/Use.png", 500, 400},
        {"Image/Tutorial/Tutorial_2.png", 650, 1000},
        {"Image/Popup/Event_May.png", 600, 800},
        {"Image/Popup/Wait.png", 600, 800},
        // Sized here to fit the tank view, the popups and the tutorial.
        {"Image/Scenes/Title/Start.png", 360, 120},
        {"Image/Scenes/Game/Syringe.png", 80, 260},
        {"Image/Scenes/Game/Broken.png", 160, 260},
        {"Image/Scenes/Game/Escape.png", 460, 150},
        {"Image/Scenes/Game/Beaker.png", 100, 110},
        {"Image/Scenes/Game/BaitFrame.png", 660, 220},
        {"Image/Scenes/Game/Items/Waterweed/Waterweed_1.png", 220, 330},
        {"Image/Scenes/Game/Items/Object/Objet_3.png", 220, 220},
        {"Image/Scenes/Game/Items/Water/Water_2.png", 130, 260},
        {"Image/Popup/Close.png", 180, 60},
        {"Image/Tutorial/TutorialNext.png", 260, 90},
        {"Image/Tutorial/TutorialEnd.png", 260, 90},
        // The web app's icons, at the sizes its manifest names.
        {"web/icon-192.png", 192, 192},
        {"web/icon-512.png", 512, 512},
        {"web/icon-maskable-512.png", 512, 512},
    };
    for (const SizeCase& c : cases) {
        // Only the header is read, so this compares the size a file declares and does not decode
        // its pixels.
        const std::optional<PngHeader> header = readPngHeader(kResources / c.path);
        ASSERT_TRUE(header.has_value()) << c.path;
        EXPECT_EQ(header->width, c.width) << c.path;
        EXPECT_EQ(header->height, c.height) << c.path;
    }
}

// A decoded picture's alpha channel.
class Alpha {
public:
    // A failed load or conversion leaves surface_ null, which loaded() reports; at() and
    // meanOver() may be called only when it is true. RGBA32 puts the bytes in the order red,
    // green, blue, alpha on every platform, and at() counts on that. The conversion makes a new
    // surface, so the loaded one is freed here.
    explicit Alpha(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded != nullptr) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL accepts a null surface here, so a picture that failed to load needs no test. Copying is
    // ruled out below because two owners would free the same surface.
    ~Alpha() { SDL_FreeSurface(surface_); }
    Alpha(const Alpha&) = delete;
    Alpha& operator=(const Alpha&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    // x and y count from the top left and are not checked against the size. Rows are pitch bytes
    // apart, which may be more than four times the width. For x = 18 the alpha byte is 18 * 4 + 3
    // = 75 bytes into the row.
    int at(int x, int y) const {
        const auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
        return row[x * 4 + 3];
    }
    // x1 and y1 are left out, so 80, 150, 620, 690 covers 540 x 540 pixels. The rectangle must not
    // be empty, as its area is the divisor.
    double meanOver(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                sum += at(x, y);
            }
        }
        return sum / ((x1 - x0) * (y1 - y0));
    }

private:
    SDL_Surface* surface_ = nullptr;
};

// The water fleas swim between a tank's back and its front: the front must be clear glass inside
// and the back filled with water. Above the rim both stay clear, where the tank view's buttons
// stand.
TEST(GeneratedAssets, TankFrontsAreClearGlassOverAFilledBack) {
    for (const char* letter : {"B", "C", "S", "G"}) {
        const std::string tank = std::string("Image/Scenes/Game/Items/Aquarium/Aquarium_") + letter;
        const Alpha front(kResources / (tank + "_front.png"));
        const Alpha back(kResources / (tank + "_back.png"));
        ASSERT_TRUE(front.loaded() && back.loaded()) << tank;
        // A mean below 12.75 leaves room for faint reflections on the glass.
        EXPECT_LT(front.meanOver(80, 150, 620, 690), 255 * 0.05) << tank;
        EXPECT_EQ(front.at(18, 400), 255) << "left post of " << tank;
        EXPECT_EQ(front.at(350, 790), 255) << "base of " << tank;
        // Comparing doubles exactly works here: the sum is made of whole numbers, and since 255 is
        // the highest alpha, the mean reaches it only if each pixel is opaque.
        EXPECT_EQ(back.meanOver(80, 150, 620, 690), 255.0) << tank;
        EXPECT_EQ(front.at(350, 30), 0) << tank;
        EXPECT_EQ(back.at(350, 30), 0) << tank;
    }
}

// A launcher cuts the maskable icon to its own shape and fills nothing in: the picture must
// cover its whole square.
TEST(GeneratedAssets, MaskableIconIsOpaqueToItsEdges) {
    const Alpha icon(kResources / "web/icon-maskable-512.png");
    ASSERT_TRUE(icon.loaded());
    // The bounds are the icon's full side, so a single transparent pixel in a corner lowers the
    // mean and fails the test.
    EXPECT_EQ(icon.meanOver(0, 0, 512, 512), 255.0);
}

TEST(GeneratedAssets, SoundsAreMp3sOfTheirLengths) {
    for (const std::string& path : allSoundPaths()) {
        const std::optional<Mp3Facts> mp3 = readMp3(kResources / path);
        ASSERT_TRUE(mp3.has_value()) << "missing or not an MP3: " << path;
        // The lengths are estimates from the file size, so they are held to ranges: 20 to 40
        // seconds for the main music, and more than 0.05 but under 3 for the other sounds.
        if (path == "Sounds/BGM/BGM_Main.mp3") {
            EXPECT_GE(mp3->seconds, 20.0) << path;
            EXPECT_LE(mp3->seconds, 40.0) << path;
        } else {
            EXPECT_GT(mp3->seconds, 0.05) << path;
            EXPECT_LT(mp3->seconds, 3.0) << path;
        }
    }
}

TEST(GeneratedAssets, GameFontIsAnOpenTypeFont) {
    const std::vector<unsigned char> b = readBytes(kResources / kGameFontPath, 4);
    ASSERT_EQ(b.size(), 4u);
    const std::string tag(b.begin(), b.end());
    // OTTO marks a font with CFF outlines, the bytes 0, 1, 0, 0 one with TrueType outlines. The
    // second needs its length spelled out, because a string built from the bare literal would end
    // at the first zero.
    EXPECT_TRUE(tag == "OTTO" || tag == std::string("\0\1\0\0", 4)) << "not a font file";
}

}  // namespace
