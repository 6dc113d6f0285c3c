#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/platform.h"

namespace engine {

class FontLibrary;

// No window: picture sizes come from the PNG headers under the assets root; text is measured
// with the game font when its file opens (no display needed), else with an estimate of its
// metrics.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(AssetLibrary assets);
    ~HeadlessPlatform() override;

    std::unique_ptr<View> createView(const std::string& name) override;
    std::optional<Size> pictureSize(const std::string& assetPath) override;
    Size measureText(const std::string& text, const std::string& fontPath, float fontSize) override;
    void purgeCachedResources() override { ++purges; }

    const AssetLibrary& assets() const { return assets_; }
    int purges = 0;

private:
    AssetLibrary assets_;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace engine
