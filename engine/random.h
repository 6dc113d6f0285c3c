#pragma once

#include <cstdint>

namespace engine {

// A source of 32-bit seeds; the game seeds a fresh MT19937 from it for each occasion that draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;
};

// A deterministic sequence for tests and `--seed N`.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint32_t seed) : state_(seed) {}
    std::uint32_t next() override;

private:
    std::uint64_t state_;
};

}  // namespace engine
