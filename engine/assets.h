#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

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

private:
    // The file under the root a plain path names, or nothing: missing, or leaving the root.
    std::optional<std::filesystem::path> fileUnderRoot(const std::string& assetPath) const;

    std::filesystem::path root_;
    std::string language_ = kDefaultPictureLanguage;
    mutable std::map<std::string, std::optional<Size>> sizes_;
};

// Reads width and height from a PNG file's signature and IHDR chunk; nothing if it is no PNG.
std::optional<Size> readPngSize(const std::filesystem::path& file);
// Reads width and height from a WebP file's header (lossy, lossless or extended); nothing if it
// is no WebP.
std::optional<Size> readWebpSize(const std::filesystem::path& file);

}  // namespace engine
