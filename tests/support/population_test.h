#pragma once

#include <memory>

#include "engine/node.h"
#include "model/wf_manager.h"
#include "support/headless_stage.h"

namespace testing_support {

// A stand-in for the tank view: a running layer with its population manager, which the item
// and bait rules act on.
class PopulationTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        layer_ = world().runPlainLayer();
        manager_ = std::make_unique<WF_Manager>(layer_);
    }

    void TearDown() override {
        manager_.reset();
        HeadlessTest::TearDown();
    }

    engine::Layer* layer_ = nullptr;
    std::unique_ptr<WF_Manager> manager_;
};

}  // namespace testing_support
