#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/platform.h"
#include "engine/text_metrics.h"

namespace engine {

// No window: picture sizes come from the PNG headers under the assets root. Text is measured by
// the metrics the factory makes (the real font, when a backend supplies one), else estimated.
class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(AssetLibrary assets, TextMetricsFactory makeTextMetrics = {});
    ~HeadlessPlatform() override;

    std::unique_ptr<View> createView(const std::string& name) override;
    std::optional<Size> pictureSize(const std::string& assetPath) override;
    Size measureText(const std::string& text, const std::string& fontPath, float fontSize) override;
    std::string wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                         float boxWidth) override;
    void purgeCachedResources() override { ++purges; }
    void setPictureLanguage(const std::string& code) override { assets_.setLanguage(code); }

    const AssetLibrary& assets() const { return assets_; }
    int purges = 0;

private:
    // The metrics the factory makes, made on first use, so runs that never measure text never
    // open a font; the estimate without a factory.
    TextMetrics& textMetrics();

    AssetLibrary assets_;
    TextMetricsFactory makeTextMetrics_;
    std::unique_ptr<TextMetrics> textMetrics_;
};

}  // namespace engine
