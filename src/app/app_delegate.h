#pragma once

#include "engine/pointer_router.h"
#include "texts/language.h"

// The handlers the platform calls over the app's life: before the drawing surface is made, at
// launch, when the app goes to the background and comes back, when the player turns the sound
// off or on, and when the player switches the language. No state of its own.
class AppDelegate {
public:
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

    // The language the game shows. At launch it is the one kept in the store, when the player
    // chose one; otherwise the one the platform chose before the launch (Languages::choose) from
    // the system's locale or the page's languages.
    Language language() const;
    // Switches the language at once: the choice is kept in the store, and the running screen is
    // built again in the new language, through the usual fade (the splash, which has no words,
    // simply goes on to a title in the new language).
    void setLanguage(Language language);

private:
    // Makes everything outside the screens speak the chosen language: the banner's line.
    void applyLanguage();
};
