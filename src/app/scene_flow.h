#pragma once

#include <memory>

#include "engine/node.h"

// How one screen gives way to the next. Every change after the first scene is a fade of
// kFadeSeconds; screens are never stacked, each is built anew when it is shown.
class SceneFlow {
public:
    SceneFlow() = delete;

    static constexpr float kFadeSeconds = 1.0f;

    // Replaces the running scene with the given one through the fade; nothing happens without
    // a scene.
    static void fadeTo(std::unique_ptr<engine::Scene> scene);

    // A new tank view: where the title's start button, the shop and the picture book lead.
    static std::unique_ptr<engine::Scene> createGameScreen();
};
