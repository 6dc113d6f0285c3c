#pragma once

#include <cstdint>
#include <fstream>

#include "engine/random.h"

namespace posix {

// Reads "/dev/urandom"; falls back to the standard random device with a log line if it cannot.
class UrandomSource final : public engine::RandomSource {
public:
    UrandomSource();
    std::uint32_t next() override;

private:
    std::ifstream device_;
};

}  // namespace posix
