#pragma once

#include <cstdint>

#include "model/fresh_mt19937.h"

// The random numbers of one occasion: a fresh MT19937 seeded with one value of the engine's
// random device, drawing uniformly from closed ranges in the order they are asked for.
class RandomDraw {
public:
    RandomDraw();

    int range(int low, int high);
    std::int64_t range(std::int64_t low, std::int64_t high);

private:
    FreshMt19937 generator_;
};
