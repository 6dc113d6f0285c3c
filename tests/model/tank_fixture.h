#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node.h"
#include "model/table.h"
#include "model/wf_manager.h"
#include "support/headless_stage.h"

namespace model_test {

// A running scene with a plain layer standing in for the tank view, and the process-wide spawn
// state put back to its starting values (earlier tests may have raised it).
class TankTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        layer_ = world().runPlainLayer();
        Table::init();
        WF_Manager::resetProbability();
        WF_Manager::rotPurchase = 0;
        WF_Manager::createPurchase = 0;
    }

    engine::Layer& layer() { return *layer_; }
    engine::Store& store() { return world().store(); }
    std::int64_t now() { return world().clock().now(); }

private:
    engine::Layer* layer_ = nullptr;
};

// Every cell is either held by exactly one water flea or free exactly once.
inline ::testing::AssertionResult cellsAreWhole(const WF_Manager& manager) {
    std::vector<int> cells(manager.getFreeCells().begin(), manager.getFreeCells().end());
    for (const WaterFlea& flea : manager.getWFs()) cells.push_back(flea.getMyPosition());
    std::sort(cells.begin(), cells.end());
    std::vector<int> whole(WF_Manager::kCapacity);
    for (int i = 0; i < WF_Manager::kCapacity; ++i) whole[static_cast<std::size_t>(i)] = i;
    if (cells == whole) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "cells held and free:";
    for (int cell : cells) failure << ' ' << cell;
    return failure;
}

}  // namespace model_test
