#include "engine/headless_platform.h"

#include "engine/named_view.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(AssetLibrary assets, TextMetricsFactory makeTextMetrics)
    : assets_(std::move(assets)), makeTextMetrics_(std::move(makeTextMetrics)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<View> HeadlessPlatform::createView(const std::string& name) {
    return std::make_unique<NamedView>(name);
}

std::optional<Size> HeadlessPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

Size HeadlessPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    // The metrics are made on first use, so runs that never measure text never open a font.
    if (!textMetrics_ && makeTextMetrics_) textMetrics_ = makeTextMetrics_(assets_);
    if (!textMetrics_) return estimateTextSize(text, fontSize);
    return textMetrics_->measure(text, fontPath, fontSize);
}

}  // namespace engine
