#pragma once

#include "engine/text_metrics.h"

namespace testing_support {

// How the headless stage of a test binary measures text: the core tests link the estimate,
// the tests of the desktop backend the real font.
engine::TextMetricsFactory textMetricsForTests();

}  // namespace testing_support
