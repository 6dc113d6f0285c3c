/*
 * Draws and prepares seeds a batch at a time, the first on the first call.
 */
#include "sim/sim_random_source.h"

std::uint32_t SimRandomSource::next() {
    if (next_ == ahead_.size()) {
        for (std::uint32_t& seed : ahead_) seed = seeds_.next();
        FreshMt19937::prepare(ahead_.data(), ahead_.size());
        next_ = 0;
    }
    return ahead_[next_++];
}
