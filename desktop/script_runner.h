#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "desktop/script.h"
#include "engine/clock.h"
#include "engine/engine.h"

namespace desktop {

// What a scripted run needs from the player around it: the app's lifecycle handlers (a second
// call in a row does nothing, as on a phone), a frame shown (a window presents it and handles
// its events), and screenshots.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // After every tick. False when the run must stop (window closed, interrupted); the host has
    // then sent the game to the background already.
    virtual bool frameDone() { return true; }
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
};

// Plays a script against the running engine. Time moves only with frames of 1/60 s (the clock
// in whole seconds, every 60 frames) and with `away`.
class ScriptRunner {
public:
    struct Outcome {
        int status = 0;
        // True when the run ended through `quit` or an interruption, after the background
        // handler ran.
        bool quit = false;
    };

    ScriptRunner(engine::Engine& engine, engine::SettableClock& clock, ScriptHost& host, std::ostream& out,
                 std::ostream& err);

    Outcome run(const std::vector<ScriptCommand>& commands);

    std::uint64_t framesRun() const { return frames_; }

private:
    // False when the host stopped the run.
    bool runFrames(std::int64_t count);
    bool execute(const ScriptCommand& command, Outcome& outcome);
    int failure(const ScriptCommand& command, const std::string& message);

    engine::Engine& engine_;
    engine::SettableClock& clock_;
    ScriptHost& host_;
    std::ostream& out_;
    std::ostream& err_;
    std::uint64_t frames_ = 0;
};

}  // namespace desktop
