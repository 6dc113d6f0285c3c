#pragma once

#include <memory>

#include "engine/node.h"

// The screens that follow one another after the title.
enum class Screen { Game, Shop, PictureBook };

// How one screen gives way to the next. Every change after the first scene is a fade of
// kFadeSeconds; screens are never stacked, each is built anew when it is shown.
//
// The screens ask for one another by name, and the app's screen list says how each is built,
// so no screen has to know the others' classes.
class SceneFlow {
public:
    SceneFlow() = delete;

    static constexpr float kFadeSeconds = 1.0f;

    using ScreenBuilder = std::unique_ptr<engine::Scene> (*)();

    // Replaces the running scene with the given one through the fade; nothing happens without
    // a scene.
    static void fadeTo(std::unique_ptr<engine::Scene> scene);

    // Fades to a new screen of the kind; a kind with no builder logs a line and stays.
    static void fadeTo(Screen screen);

    // A new screen of the kind, or nothing (with a log line) when no builder is set.
    static std::unique_ptr<engine::Scene> createScreen(Screen screen);

    static void setBuilder(Screen screen, ScreenBuilder builder);
};
