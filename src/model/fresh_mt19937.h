#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>

// The numbers of a std::mt19937 seeded with one value, made only as far as they are drawn. A
// draw of the game takes one or two numbers of a freshly seeded generator, and those need only
// the first 400 or so words of the seeded state, not all 624 of them and a twist of them all:
// that saves most of the time of every draw. Past the first 227 numbers the whole generator is
// made, so the numbers stay those of std::mt19937 however many are drawn.
//
// A source that knows the seeds it will give next (the balance simulator's) can have their
// first words made ahead, several seeds at once: the seedings of different seeds do not wait on
// each other, so the processor overlaps them. A generator made later with one of those seeds, on
// the same thread, takes its words from there; any other seed is seeded as usual.
class FreshMt19937 {
public:
    using result_type = std::mt19937::result_type;
    static constexpr result_type min() { return std::mt19937::min(); }
    static constexpr result_type max() { return std::mt19937::max(); }
    // Seeds made ahead in one go, at most.
    static constexpr std::size_t kSeedsAhead = 8;

    explicit FreshMt19937(std::uint32_t seed);
    result_type operator()();

    // Makes the first words for these seeds (at most kSeedsAhead), in the order they will be used.
    static void prepare(const std::uint32_t* seeds, std::size_t count);

private:
    static constexpr std::size_t kStateWords = 624;
    static constexpr std::size_t kShift = 397;
    // Numbers whose twist reads only words of the seeded state.
    static constexpr std::size_t kNumbersFromSeed = kStateWords - kShift;
    // Words made ahead: enough for the first three numbers.
    static constexpr std::size_t kPreparedWords = kShift + 3;

    void seedUpTo(std::size_t words);

    std::uint32_t seed_;
    // The seeded state's first words, made so far.
    std::array<std::uint32_t, kStateWords> words_;
    std::size_t wordsMade_ = 1;
    std::size_t drawn_ = 0;
    std::optional<std::mt19937> whole_;
};
