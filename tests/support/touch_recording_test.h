#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/geometry.h"
#include "engine/pointer_router.h"
#include "engine/stage.h"

// A stage whose running scene swallows and records every touch it is given (what happened and
// where, in design points), and lifecycle hooks that record going to the background and back:
// what the pointer routing tests of the engine and of each backend check against.
class TouchRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = engine::Scene::create();
        auto listener = std::make_shared<engine::TouchListener>();
        listener->swallowTouches = true;
        listener->onTouchBegan = [this](const engine::Touch& t) {
            record("began", t.location);
            return true;
        };
        listener->onTouchMoved = [this](const engine::Touch& t) { record("moved", t.location); };
        listener->onTouchEnded = [this](const engine::Touch& t) { record("ended", t.location); };
        listener->onTouchCancelled = [this](const engine::Touch& t) { record("cancelled", t.location); };
        scene->addTouchListener(listener);
        stage_.runWithScene(std::move(scene));
    }

    engine::PointerRouter::Lifecycle recordingLifecycle() {
        return {[this] { lifecycle_.push_back("background"); }, [this] { lifecycle_.push_back("foreground"); }};
    }

    void record(const char* what, engine::Vec2 at) {
        touches_.push_back(what);
        points_.push_back(at);
    }

    engine::Stage stage_;
    std::vector<std::string> touches_;
    std::vector<engine::Vec2> points_;
    std::vector<std::string> lifecycle_;
};
