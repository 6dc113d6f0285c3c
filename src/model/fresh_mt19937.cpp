#include "model/fresh_mt19937.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr std::uint32_t kSeedingFactor = 1812433253u;

// Seeds whose first words were made ahead, oldest first.
struct PreparedSeeds {
    std::array<std::uint32_t, FreshMt19937::kSeedsAhead> seeds{};
    std::array<std::array<std::uint32_t, 400>, FreshMt19937::kSeedsAhead> words{};
    std::size_t next = 0;
    std::size_t count = 0;
};

thread_local PreparedSeeds prepared;

}  // namespace

FreshMt19937::FreshMt19937(std::uint32_t seed) : seed_(seed) {
    static_assert(kPreparedWords == std::tuple_size_v<decltype(PreparedSeeds::words)::value_type>);
    // Seeds made ahead but passed over (drawn for something else) are dropped on the way.
    for (; prepared.next < prepared.count; ++prepared.next) {
        if (prepared.seeds[prepared.next] != seed) continue;
        const auto& words = prepared.words[prepared.next++];
        std::copy(words.begin(), words.end(), words_.begin());
        wordsMade_ = kPreparedWords;
        return;
    }
    words_[0] = seed;
}

void FreshMt19937::prepare(const std::uint32_t* seeds, std::size_t count) {
    count = std::min(count, kSeedsAhead);
    std::array<std::uint32_t, kSeedsAhead> word{};
    for (std::size_t s = 0; s < count; ++s) {
        prepared.seeds[s] = seeds[s];
        word[s] = seeds[s];
        prepared.words[s][0] = seeds[s];
    }
    for (std::size_t i = 1; i < kPreparedWords; ++i) {
        for (std::size_t s = 0; s < kSeedsAhead; ++s) {
            word[s] = kSeedingFactor * (word[s] ^ (word[s] >> 30)) + static_cast<std::uint32_t>(i);
            prepared.words[s][i] = word[s];
        }
    }
    prepared.next = 0;
    prepared.count = count;
}

void FreshMt19937::seedUpTo(std::size_t words) {
    for (; wordsMade_ < words; ++wordsMade_) {
        const std::uint32_t previous = words_[wordsMade_ - 1];
        words_[wordsMade_] = kSeedingFactor * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(wordsMade_);
    }
}

FreshMt19937::result_type FreshMt19937::operator()() {
    if (drawn_ >= kNumbersFromSeed) {
        if (!whole_) {
            whole_.emplace(seed_);
            whole_->discard(drawn_);
        }
        ++drawn_;
        return (*whole_)();
    }
    // The twist of word i, then its tempering, as std::mt19937 does them.
    const std::size_t i = drawn_++;
    seedUpTo(i + kShift + 1);
    const std::uint32_t mixed = (words_[i] & 0x80000000u) | (words_[i + 1] & 0x7fffffffu);
    std::uint32_t number = words_[i + kShift] ^ (mixed >> 1) ^ ((mixed & 1u) != 0 ? 0x9908b0dfu : 0u);
    number ^= number >> 11;
    number ^= (number << 7) & 0x9d2c5680u;
    number ^= (number << 15) & 0xefc60000u;
    number ^= number >> 18;
    return number;
}
