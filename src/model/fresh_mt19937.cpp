#include "model/fresh_mt19937.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kSeedingFactor = 1812433253u;

// Seeding word i from word i - 1, as std::mt19937 seeds its state.
std::uint32_t seedingStep(std::uint32_t previous, std::uint32_t i) {
    return kSeedingFactor * (previous ^ (previous >> 30)) + i;
}

// Seeds made ahead and the words kept of each, oldest first. The words are laid out word by
// word, each row holding that word of every seed, so that seeding writes whole rows.
struct PreparedSeeds {
    static constexpr std::size_t kKept = 2 * FreshMt19937::kPreparedNumbers + 1;
    std::array<std::uint32_t, FreshMt19937::kSeedsAhead> seeds{};
    std::array<std::array<std::uint32_t, FreshMt19937::kSeedsAhead>, kKept> words{};
    std::size_t next = 0;
    std::size_t count = 0;
};

thread_local PreparedSeeds prepared;

}  // namespace

FreshMt19937::FreshMt19937(std::uint32_t seed) : seed_(seed) {
    words_[0] = seed;
    // Seeds made ahead but passed over (drawn for something else) are dropped on the way.
    for (; prepared.next < prepared.count; ++prepared.next) {
        if (prepared.seeds[prepared.next] != seed) continue;
        auto& kept = prepared_.emplace();
        for (std::size_t word = 0; word < kept.size(); ++word) kept[word] = prepared.words[word][prepared.next];
        ++prepared.next;
        return;
    }
}

// On x86-64 the seeding is also built for the wider vector units, and the processor's own is
// picked when the program starts: eight or sixteen lanes at once instead of four. Only GCC's
// clones are called from other files by the plain name; clang (the fuzzing build) gets one copy.
#if defined(__x86_64__) && !defined(__clang__)
[[gnu::target_clones("avx512f", "avx2", "default")]]
#endif
void FreshMt19937::prepare(const std::uint32_t* seeds, std::size_t count) {
    count = std::min(count, kSeedsAhead);
    // Every lane is seeded, used or not: a loop of fixed length over plain lanes is what the
    // compiler turns into vector instructions.
    std::array<std::uint32_t, kSeedsAhead> lanes{};
    std::copy_n(seeds, count, lanes.begin());
    std::copy_n(seeds, count, prepared.seeds.begin());
    prepared.words[0] = lanes;
    std::uint32_t i = 1;
    for (; i <= kPreparedNumbers; ++i) {
        for (std::uint32_t& lane : lanes) lane = seedingStep(lane, i);
        prepared.words[i] = lanes;
    }
    for (; i < kShift; ++i) {
        for (std::uint32_t& lane : lanes) lane = seedingStep(lane, i);
    }
    for (std::size_t row = kPreparedNumbers + 1; row < PreparedSeeds::kKept; ++row, ++i) {
        for (std::uint32_t& lane : lanes) lane = seedingStep(lane, i);
        prepared.words[row] = lanes;
    }
    prepared.next = 0;
    prepared.count = count;
}

FreshMt19937::result_type FreshMt19937::twistAndTemper(std::uint32_t word, std::uint32_t next, std::uint32_t shifted) {
    const std::uint32_t mixed = (word & 0x80000000u) | (next & 0x7fffffffu);
    std::uint32_t number = shifted ^ (mixed >> 1) ^ ((mixed & 1u) != 0 ? 0x9908b0dfu : 0u);
    number ^= number >> 11;
    number ^= (number << 7) & 0x9d2c5680u;
    number ^= (number << 15) & 0xefc60000u;
    number ^= number >> 18;
    return number;
}

void FreshMt19937::seedUpTo(std::size_t words) {
    for (; wordsMade_ < words; ++wordsMade_) {
        words_[wordsMade_] = seedingStep(words_[wordsMade_ - 1], static_cast<std::uint32_t>(wordsMade_));
    }
}

FreshMt19937::result_type FreshMt19937::fromPrepared() {
    const auto& kept = *prepared_;
    const std::size_t i = drawn_++;
    return twistAndTemper(kept[i], kept[i + 1], kept[kPreparedNumbers + 1 + i]);
}

FreshMt19937::result_type FreshMt19937::operator()() {
    if (prepared_ && drawn_ < kPreparedNumbers) return fromPrepared();
    if (drawn_ >= kNumbersFromSeed) {
        if (!whole_) {
            whole_.emplace(seed_);
            whole_->discard(drawn_);
        }
        ++drawn_;
        return (*whole_)();
    }
    const std::size_t i = drawn_++;
    seedUpTo(i + kShift + 1);
    return twistAndTemper(words_[i], words_[i + 1], words_[i + kShift]);
}
