// The lazily made generator draws what std::mt19937 draws, also past the numbers it makes from
// the seeded state alone, and so do the game's ranges on it.
#include <array>
#include <cstddef>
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

// Seeds made ahead draw the same numbers, in every lane of a full batch, also when some of them
// are passed over, another seed comes between them, or more numbers are drawn than were kept.
TEST(FreshMt19937Test, SeedsMadeAheadDrawTheSame) {
    std::array<std::uint32_t, FreshMt19937::kSeedsAhead> seeds{};
    std::mt19937 source(11);
    for (std::uint32_t& seed : seeds) seed = static_cast<std::uint32_t>(source());
    FreshMt19937::prepare(seeds.data(), seeds.size());
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        // Every third seed is passed over, and an unprepared one comes after every fifth.
        if (s % 3 == 2) continue;
        const std::uint32_t seed = s % 5 == 4 ? 12345u + static_cast<std::uint32_t>(s) : seeds[s];
        std::mt19937 reference(seed);
        FreshMt19937 lazy(seed);
        const int numbers = s % 2 == 0 ? 2 : 300;
        for (int n = 0; n < numbers; ++n) ASSERT_EQ(lazy(), reference()) << "seed " << s << ", number " << n;
    }
}

}  // namespace
