#pragma once

#include "engine/geometry.h"

// The centre of the stage's visible area, where the game centres its screens and popups.
engine::Vec2 visibleCentre();
