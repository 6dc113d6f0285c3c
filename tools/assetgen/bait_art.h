#pragma once

#include "canvas.h"

namespace assetgen {

// The five bait medicines, grade 0 (the cheapest) to 4, in a 120 x 120 box.
void paintBait(cairo_t* cr, int grade);

}  // namespace assetgen
