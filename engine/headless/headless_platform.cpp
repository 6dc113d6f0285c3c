#include "engine/headless/headless_platform.h"

#include <algorithm>

namespace engine {
namespace {

class HeadlessView final : public View {
public:
    explicit HeadlessView(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

// Width of one UTF-8 character in ems: narrow for ASCII, full width for the rest (kana, kanji).
float characterWidth(unsigned char lead) { return lead < 0x80 ? 0.55f : 1.0f; }

}  // namespace

std::unique_ptr<View> HeadlessPlatform::createView(const std::string& name) {
    return std::make_unique<HeadlessView>(name);
}

std::optional<Size> HeadlessPlatform::pictureSize(const std::string& assetPath) {
    return assets_.pictureSize(assetPath);
}

Size HeadlessPlatform::measureText(const std::string& text, const std::string&, float fontSize) {
    float widest = 0.0f;
    float line = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {
            line += characterWidth(c) * fontSize;
        }
    }
    widest = std::max(widest, line);
    return {widest, float(lines) * fontSize * 1.25f};
}

}  // namespace engine
