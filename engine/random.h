#pragma once

#include <cstdint>
#include <fstream>

namespace engine {

// A source of 32-bit seeds; the game seeds a fresh MT19937 from it for each occasion that draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t next() = 0;
};

// Reads "/dev/urandom"; falls back to the standard random device with a log line if it cannot.
class UrandomSource final : public RandomSource {
public:
    UrandomSource();
    std::uint32_t next() override;

private:
    std::ifstream device_;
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
