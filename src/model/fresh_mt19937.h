#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

// The numbers of a std::mt19937 seeded with one value, made only as far as they are drawn. A
// draw of the game takes one or two numbers of a freshly seeded generator, and number i reads
// only the seeded words i, i + 1 and i + 397, not all 624 words and a twist of them all: that
// saves most of the time of every draw. Past the first 227 numbers the whole generator is
// made, so the numbers stay those of std::mt19937 however many are drawn.
//
// A source that knows the seeds it will give next (the balance simulator's) can have them made
// ahead, many seeds at once: the seedings of different seeds do not wait on each other, so the
// processor runs them side by side in its vector lanes, and only the few words the first
// numbers read are kept. A generator made later with one of those seeds, on the same thread,
// takes its words from there; any other seed is seeded as usual.
class FreshMt19937 {
public:
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    // Seeds made ahead in one go, at most.
    static constexpr std::size_t kSeedsAhead = 64;
    // Numbers a seed made ahead draws from the words kept for it; a further number seeds anew.
    static constexpr std::size_t kPreparedNumbers = 3;

    explicit FreshMt19937(std::uint32_t seed);
    result_type operator()();

    // Makes the first numbers' words for these seeds (at most kSeedsAhead), in the order they
    // will be used.
    static void prepare(const std::uint32_t* seeds, std::size_t count);

private:
    static constexpr std::size_t kStateWords = 624;
    static constexpr std::size_t kShift = 397;
    // Numbers whose twist reads only words of the seeded state.
    static constexpr std::size_t kNumbersFromSeed = kStateWords - kShift;

    // Number i from the seeded words i, i + 1 and i + 397: its twist, then its tempering, as
    // std::mt19937 does them.
    static result_type twistAndTemper(std::uint32_t word, std::uint32_t next, std::uint32_t shifted);
    void seedUpTo(std::size_t words);
    result_type fromPrepared();

    std::uint32_t seed_;
    // Words kept from a seed made ahead: 0 to kPreparedNumbers, then 397 onwards.
    std::optional<std::array<std::uint32_t, 2 * kPreparedNumbers + 1>> prepared_;
    // The seeded state's first words, made so far.
    std::array<std::uint32_t, kStateWords> words_;
    std::size_t wordsMade_ = 1;
    std::size_t drawn_ = 0;
    std::optional<std::mt19937> whole_;
};
