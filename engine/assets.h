#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/geometry.h"

namespace engine {

// True when a path names something under the assets root: relative, no "..", not empty.
bool isPlainAssetPath(const std::string& assetPath);

// The language the game's pictures are drawn in by default, whose pictures need no folder.
inline constexpr const char* kDefaultPictureLanguage = "ja";

// Where a language keeps its own copy of a picture with words in it: "Image/X.png" in "en" is
// "Image/en/X.png". Nothing for a path outside "Image/" and for the default language.
std::optional<std::string> languagePicturePath(const std::string& assetPath, const std::string& language);

// Every picture, sound and font is looked up under one root. A path that is absolute, holds
// "..", or leaves the root after resolving links is refused with a log line.
class AssetLibrary {
public:
    explicit AssetLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // From now on a picture is read from the language's own copy where one exists under the
    // root (see languagePicturePath), else from its default path. "ja" reads the default
    // pictures; a code that is not two or three small letters is refused with a log line and
    // reads them too. Forgets the remembered sizes, which may differ between the copies.
    void setLanguage(const std::string& code);
    const std::string& language() const { return language_; }

    // The asset path a lookup reads, the language's copy or the path itself, or nothing
    // (refused or missing).
    std::optional<std::string> lookup(const std::string& assetPath) const;

    // The file an asset path names, the language's copy where it exists, or nothing (refused
    // or missing).
    std::optional<std::filesystem::path> resolve(const std::string& assetPath) const;

    // The size of a picture, PNG or WebP, read from its validated header and remembered. (The
    // web build's lighter copy of the pictures keeps their ".png" names, some holding WebP.)
    std::optional<Size> pictureSize(const std::string& assetPath) const;

    void forgetSizes() { sizes_.clear(); }

    // Pictures on their way. A build that fetches some pictures only when they are first shown
    // (the web build's picture book, shop and the like) names them here with the size they will
    // have. Until its file is in, such a picture has that size, so a screen lays out as it will
    // look; it reads as missing and draws nothing; and every lookup of it passes its path (the
    // language's copy where the language has one on its way) to the request handler, which
    // fetches it. A path that is not plain is refused with a log line.
    void expectPicture(const std::string& assetPath, Size size);
    // Reads a listing of expected pictures, a line each: the path, a tab, the width, a tab and
    // the height. A malformed line is skipped with a log line. The count of pictures taken.
    int expectPictures(std::string_view listing);
    bool isExpected(const std::string& assetPath) const { return expected_.count(assetPath) > 0; }
    void setRequestHandler(std::function<void(const std::string& assetPath)> handler) {
        requestHandler_ = std::move(handler);
    }

    // Files arrived under the root: a picture found missing before may be there now. The count
    // grows by one, so a renderer that keeps missing pictures as nothing knows to look again.
    void noteArrivals() { ++arrivals_; }
    std::uint64_t arrivals() const { return arrivals_; }

private:
    // Asks for an expected picture that is not in yet; true when it is on its way.
    bool requestIfExpected(const std::string& assetPath) const;
    // The size an expected picture will have, the language's copy first.
    std::optional<Size> expectedSize(const std::string& assetPath) const;

    // The file under the root a plain path names, or nothing: missing, or leaving the root.
    std::optional<std::filesystem::path> fileUnderRoot(const std::string& assetPath) const;

    std::filesystem::path root_;
    std::string language_ = kDefaultPictureLanguage;
    mutable std::map<std::string, std::optional<Size>> sizes_;
    std::map<std::string, Size> expected_;
    std::function<void(const std::string&)> requestHandler_;
    std::uint64_t arrivals_ = 0;
};

// Reads width and height from a PNG file's signature and IHDR chunk; nothing if it is no PNG.
std::optional<Size> readPngSize(const std::filesystem::path& file);
// Reads width and height from a WebP file's header (lossy, lossless or extended); nothing if it
// is no WebP.
std::optional<Size> readWebpSize(const std::filesystem::path& file);

}  // namespace engine
