/*
 * Takes one seed from the engine for each object, then hands that generator to a throwaway
 * distribution on every draw.
 */
#include "model/random_draw.h"

#include <random>

#include "engine/engine.h"

RandomDraw::RandomDraw() : generator_(engine::Engine::get().random().next()) {}

// low must not exceed high.
int RandomDraw::range(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(generator_);
}

std::int64_t RandomDraw::range(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(generator_);
}
