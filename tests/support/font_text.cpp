/*
 * Gives tests the text metrics factory of the SDL font library.
 */
#include "platform/sdl/font_library.h"
#include "support/test_text_metrics.h"

namespace testing_support {

engine::TextMetricsFactory textMetricsForTests() { return sdl::FontLibrary::metricsFactory(); }

}  // namespace testing_support
