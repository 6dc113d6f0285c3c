/*
 * Makes labels whose font size is picked so that the text fits a given box. When an engine exists,
 * boxedLabel() gets the size from fittedFontSize(), then creates the label and gives it the box's
 * width. The box's height counts in the measuring only and is not passed to the label.
 */
#include "ui/boxed_label.h"

#include <iterator>
#include <optional>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/text_fit.h"

float fittedFontSize(engine::Platform& platform, const std::string& text, const char* fontPath, TextBox textBox) {
    const std::optional<float> fitting =
        engine::fittingFontSize(platform, text, fontPath, textBox.fontSize, textBox.box);
    if (fitting) return *fitting;
    engine::Log::writef("text does not fit its box of %.0fx%.0f: \"%s\"", textBox.box.width, textBox.box.height,
                        text.c_str());
    // The last step has to be the smallest factor: were it 0.5, a 30 point box would answer 15.
    return textBox.fontSize * engine::kTextShrinkSteps[std::size(engine::kTextShrinkSteps) - 1];
}

std::unique_ptr<engine::Label> boxedLabel(const std::string& text, const char* fontPath, TextBox textBox,
                                          engine::TextAlignment alignment,
                                          engine::VerticalAlignment verticalAlignment) {
    // Without an engine there is nothing to measure with; the label keeps its size unbroken.
    const float fontSize =
        engine::Engine::exists() ? fittedFontSize(engine::Engine::get().platform(), text, fontPath, textBox)
                                 : textBox.fontSize;
    std::unique_ptr<engine::Label> label = engine::Label::create(text, fontPath, fontSize, alignment, verticalAlignment);
    // The label must break at the width the measuring used, or a text that fits only when wrapped
    // would run past its box.
    label->setBoxWidth(textBox.box.width);
    return label;
}
