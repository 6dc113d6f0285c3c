/*
 * Gives a simulated tank views that hold nothing but the name they were created with, and draw
 * nothing.
 */
#include "sim/sim_platform.h"

namespace {

class NoView final : public engine::View {
public:
    explicit NoView(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }

private:
    std::string name_;
};

}  // namespace

std::unique_ptr<engine::View> SimPlatform::createView(const std::string& name) {
    return std::make_unique<NoView>(name);
}
