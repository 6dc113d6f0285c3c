// The lazily made generator draws what std::mt19937 draws, also past the numbers it makes from
// the seeded state alone, and so do the game's ranges on it.
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "model/fresh_mt19937.h"

namespace {

TEST(FreshMt19937Test, DrawsTheNumbersOfStdMt19937) {
    for (const std::uint32_t seed : {0u, 1u, 5489u, 0x80000000u, 0xffffffffu, 2718281828u}) {
        std::mt19937 reference(seed);
        FreshMt19937 lazy(seed);
        for (int n = 0; n < 700; ++n) ASSERT_EQ(lazy(), reference()) << "seed " << seed << ", number " << n;
    }
}

TEST(FreshMt19937Test, RangesDrawTheSameAsOnStdMt19937) {
    std::mt19937 seeds(7);
    for (int occasion = 0; occasion < 2000; ++occasion) {
        const std::uint32_t seed = static_cast<std::uint32_t>(seeds());
        std::mt19937 reference(seed);
        FreshMt19937 lazy(seed);
        EXPECT_EQ(std::uniform_int_distribution<int>(0, 100)(lazy), std::uniform_int_distribution<int>(0, 100)(reference));
        // A range wider than 32 bits takes two numbers at a time.
        const std::int64_t wide = std::int64_t{1} << 40;
        EXPECT_EQ(std::uniform_int_distribution<std::int64_t>(0, wide)(lazy),
                  std::uniform_int_distribution<std::int64_t>(0, wide)(reference));
    }
}

// Seeds made ahead draw the same numbers, also when some of them are passed over or another
// seed comes between them.
TEST(FreshMt19937Test, SeedsMadeAheadDrawTheSame) {
    const std::uint32_t seeds[] = {11u, 22u, 33u, 44u, 55u, 66u, 77u, 88u};
    FreshMt19937::prepare(seeds, 8);
    for (const std::uint32_t seed : {11u, 33u, 12345u, 44u, 88u, 22u}) {
        std::mt19937 reference(seed);
        FreshMt19937 lazy(seed);
        for (int n = 0; n < 300; ++n) ASSERT_EQ(lazy(), reference()) << "seed " << seed << ", number " << n;
    }
}

}  // namespace
