#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace engine {

// True when a path names something under the assets root: relative, no "..", not empty.
bool isPlainAssetPath(const std::string& assetPath);

// Every picture, sound and font is looked up under one root. A path that is absolute, holds
// "..", or leaves the root after resolving links is refused with a log line.
class AssetLibrary {
public:
    explicit AssetLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The file an asset path names, or nothing (refused or missing).
    std::optional<std::filesystem::path> resolve(const std::string& assetPath) const;

    // The size of a picture, PNG or WebP, read from its validated header and remembered. (The
    // web build's lighter copy of the pictures keeps their ".png" names, some holding WebP.)
    std::optional<Size> pictureSize(const std::string& assetPath) const;

    void forgetSizes() { sizes_.clear(); }

private:
    std::filesystem::path root_;
    mutable std::map<std::string, std::optional<Size>> sizes_;
};

// Reads width and height from a PNG file's signature and IHDR chunk; nothing if it is no PNG.
std::optional<Size> readPngSize(const std::filesystem::path& file);
// Reads width and height from a WebP file's header (lossy, lossless or extended); nothing if it
// is no WebP.
std::optional<Size> readWebpSize(const std::filesystem::path& file);

}  // namespace engine
