#include "engine/random.h"

namespace engine {

std::uint32_t SeededRandomSource::next() {
    // splitmix64: every seed gives a well-mixed, repeatable sequence.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace engine
