#pragma once

#include "engine/pointer_router.h"

// The handlers the platform calls over the app's life: before the drawing surface is made, at
// launch, when the app goes to the background and comes back, and when the player turns the
// sound off or on. No state of its own.
class AppDelegate {
public:
    // The view's name is the desktop window's title.
    static constexpr const char* kViewName = "Daphnia Tank";
    static constexpr float kDesignWidth = 750.0f;
    static constexpr float kDesignHeight = 1334.0f;
    static constexpr float kFrameInterval = 1.0f / 60.0f;

    void initSurfaceAttributes();
    // Sets up the display and runs the splash. Always succeeds.
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // What every backend does once the engine stands: the surface's attributes, then the launch.
    void launch();
    // Going to the background and coming back, as a backend's pointer router reports them.
    engine::PointerRouter::Lifecycle lifecycle();

    // The player's sound switch, kept in the store from one start to the next.
    bool soundMuted() const;
    void setSoundMuted(bool muted);
    void toggleSoundMuted();
};
