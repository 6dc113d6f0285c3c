#pragma once

#include <optional>
#include <string>

#include "engine/geometry.h"
#include "engine/platform.h"

namespace engine {

// The shares of its size a text shrinks to, a step at a time, when it does not fit its box.
inline constexpr float kTextShrinkSteps[] = {0.9f, 0.8f, 0.7f, 0.6f};

// The font size at which the text, broken to the box's width, fits the box: `fontSize` itself
// when it fits there, else the largest shrink step that fits; nothing when even the smallest
// does not.
std::optional<float> fittingFontSize(Platform& platform, const std::string& text, const std::string& fontPath,
                                     float fontSize, Size box);

}  // namespace engine
