#pragma once

#include <memory>

#include "engine/node.h"

// The launch picture, shown for one second before the title fades in.
class SplashScene : public engine::Layer {
public:
    static constexpr const char* kPicturePath = "LaunchImages/750_1334.png";
    static constexpr float kShowSeconds = 1.0f;

    static std::unique_ptr<engine::Scene> createScene();

    bool init() override;
    void onEnter() override;
    void finishSplash(float dt);
};
