/*
 * Gives tests an empty metrics factory, with no font library behind it.
 */
#include "support/test_text_metrics.h"

namespace testing_support {

engine::TextMetricsFactory textMetricsForTests() { return {}; }

}  // namespace testing_support
