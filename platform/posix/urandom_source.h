#pragma once

#include <cstdint>
#include <fstream>

#include "engine/random.h"

namespace engine {

// Reads "/dev/urandom"; falls back to the standard random device with a log line if it cannot.
class UrandomSource final : public RandomSource {
public:
    UrandomSource();
    std::uint32_t next() override;

private:
    std::ifstream device_;
};

}  // namespace engine
