#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/platform.h"

namespace engine {

// No window: picture sizes come from the PNG headers under the assets root; text is measured
// with an estimate of the game font's metrics.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(AssetLibrary assets) : assets_(std::move(assets)) {}

    std::unique_ptr<View> createView(const std::string& name) override;
    std::optional<Size> pictureSize(const std::string& assetPath) override;
    Size measureText(const std::string& text, const std::string& fontPath, float fontSize) override;
    void purgeCachedResources() override { ++purges; }

    const AssetLibrary& assets() const { return assets_; }
    int purges = 0;

private:
    AssetLibrary assets_;
};

}  // namespace engine
