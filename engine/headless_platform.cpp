/*
 * Answers the engine's platform calls without opening a window: picture sizes come straight from
 * the asset library, while measuring and wrapping share one text metrics object made on first use.
 */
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

TextMetrics& HeadlessPlatform::textMetrics() {
    // A factory that returns null falls through to the estimate. Whichever object results is kept,
    // so the factory is not asked again and text is wrapped by the same metrics that measured it.
    if (!textMetrics_ && makeTextMetrics_) textMetrics_ = makeTextMetrics_(assets_);
    if (!textMetrics_) textMetrics_ = std::make_unique<EstimatedTextMetrics>();
    return *textMetrics_;
}

Size HeadlessPlatform::measureText(const std::string& text, const std::string& fontPath, float fontSize) {
    return textMetrics().measure(text, fontPath, fontSize);
}

std::string HeadlessPlatform::wrapText(const std::string& text, const std::string& fontPath, float fontSize,
                                       float boxWidth) {
    return textMetrics().wrap(text, fontPath, fontSize, boxWidth);
}

}  // namespace engine
