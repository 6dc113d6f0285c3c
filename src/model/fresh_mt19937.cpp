#include "model/fresh_mt19937.h"

FreshMt19937::FreshMt19937(std::uint32_t seed) : seed_(seed) { words_[0] = seed; }

void FreshMt19937::seedUpTo(std::size_t words) {
    for (; wordsMade_ < words; ++wordsMade_) {
        const std::uint32_t previous = words_[wordsMade_ - 1];
        words_[wordsMade_] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(wordsMade_);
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
