#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/random.h"
#include "model/fresh_mt19937.h"

// The seeded sequence of a simulated run, read a few seeds ahead: each seed becomes the seed of
// one fresh Mersenne Twister of the game's draws, and the seeding of several at once is much
// quicker than one after the other. The seeds given are those of engine::SeededRandomSource.
class SimRandomSource final : public engine::RandomSource {
public:
    explicit SimRandomSource(std::uint32_t seed) : seeds_(seed) {}
    std::uint32_t next() override;

private:
    engine::SeededRandomSource seeds_;
    std::array<std::uint32_t, FreshMt19937::kSeedsAhead> ahead_{};
    std::size_t next_ = FreshMt19937::kSeedsAhead;
};
