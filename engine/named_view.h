#pragma once

#include <string>
#include <utility>

#include "engine/platform.h"

namespace engine {

// The view the windowless platforms hand out: it only carries the name it was made with.
class NamedView final : public View {
public:
    explicit NamedView(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace engine
