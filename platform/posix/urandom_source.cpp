/*
 * Draws random numbers from a device stream opened once, with the standard random device behind
 * it.
 */
#include "platform/posix/urandom_source.h"

#include <random>

#include "engine/log.h"

namespace posix {

UrandomSource::UrandomSource() : device_("/dev/urandom", std::ios::binary) {
    if (!device_) engine::Log::write("/dev/urandom cannot be opened; using the standard random device");
}

std::uint32_t UrandomSource::next() {
    std::uint32_t value = 0;
    // A short read leaves the stream failed, so later calls go straight to the fallback.
    if (device_ && device_.read(reinterpret_cast<char*>(&value), sizeof value)) return value;
    std::random_device fallback;
    return fallback();
}

}  // namespace posix
