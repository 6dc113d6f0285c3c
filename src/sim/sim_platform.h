#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform.h"

// The platform of a simulated tank: nothing is shown, so there are no pictures at all. Every
// picture reads as missing, which leaves water fleas and items without sprites, and with no
// sprite a water flea runs none of the idle loops that would draw random numbers.
class SimPlatform final : public engine::Platform {
public:
    std::unique_ptr<engine::View> createView(const std::string& name) override;
    std::optional<engine::Size> pictureSize(const std::string&) override { return std::nullopt; }
    engine::Size measureText(const std::string&, const std::string&, float) override { return {}; }
    void purgeCachedResources() override {}
};
