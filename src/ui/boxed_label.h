#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/platform.h"

// A label that shows a text of the language's table inside the box its screen keeps for it.
// Lines wider than the box break at its width (English at spaces, Japanese between
// characters); a text that still does not fit is set a step smaller. A text that fits is drawn
// exactly as it is, so the Japanese, which carries its own breaks, stays as it was. A screen
// gives each box a few points more than the widest text it shows where its layout allows, so
// that a browser measuring the same font a fraction wider breaks no line the desktop keeps.
struct TextBox {
    float fontSize;
    engine::Size box;
};

std::unique_ptr<engine::Label> boxedLabel(const std::string& text, const char* fontPath, TextBox textBox,
                                          engine::TextAlignment alignment = engine::TextAlignment::Left,
                                          engine::VerticalAlignment verticalAlignment = engine::VerticalAlignment::Top);

// The font size at which the text fits the box: the box's own size, a step smaller, or, when
// even the smallest step overflows, the smallest step with a log line.
float fittedFontSize(engine::Platform& platform, const std::string& text, const char* fontPath, TextBox textBox);
