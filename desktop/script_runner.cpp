/*
 * Plays parsed script commands one after the other against the engine's stage, the settable clock
 * and the host. Every command that takes time goes through runFrames, which ticks the stage, moves
 * the clock and lets the host show the frame or stop the run. execute answers false to end the
 * script, after recording in the Outcome whether that was a failure or a quit. Touch commands run
 * no frame themselves, except for a drag, so what they set off on later ticks needs a wait or
 * frames after them.
 */
#include "desktop/script_runner.h"

#include <cmath>
#include <limits>
#include <ostream>

#include "desktop/store_tool.h"
#include "engine/float_text.h"
#include "engine/scene_inspection.h"

namespace desktop {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

// Seconds the script moves the clock by, kept inside what the clock can count.
std::int64_t clockSeconds(double seconds) {
    // This value itself does not fit an int64, while its negative does, hence the different
    // comparisons. Casting a double outside the range would be undefined. The negated test also
    // catches NaN, which compares false with everything.
    constexpr double kBeyondLatest = 9223372036854775808.0;  // 2^63
    if (!(seconds < kBeyondLatest)) return std::numeric_limits<std::int64_t>::max();
    if (seconds < -kBeyondLatest) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(seconds);
}

// `first` is the index of the X value. A drag holds its start at 0 and its end at 2; the parser
// guarantees that the numbers are there.
engine::Vec2 pointOf(const ScriptCommand& command, std::size_t first = 0) {
    return {static_cast<float>(command.numbers[first]), static_cast<float>(command.numbers[first + 1])};
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, engine::SettableClock& clock, ScriptHost& host,
                           std::ostream& out, std::ostream& err)
    : engine_(engine), clock_(clock), host_(host), out_(out), err_(err) {}

bool ScriptRunner::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        engine_.stage().tick(kFrameSeconds);
        ++frames_;
        // frames_ runs on across commands, so two waits of 0.5 s move the clock by one second
        // together, at the second one's last frame.
        if (frames_ % kFramesPerSecond == 0) clock_.advance(1);
        if (!host_.frameDone()) return false;
    }
    return true;
}

// Returns the exit status, so that callers can report and set outcome.status in one statement.
int ScriptRunner::failure(const ScriptCommand& command, const std::string& message) {
    err_ << "line " << command.line << ": " << message << "\n";
    return 1;
}

ScriptRunner::Outcome ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    Outcome outcome;
    for (const ScriptCommand& command : commands) {
        if (!execute(command, outcome)) break;
    }
    // Reached however the script ends, so dumps written before a failure still come out.
    out_.flush();
    return outcome;
}

bool ScriptRunner::execute(const ScriptCommand& command, Outcome& outcome) {
    using Kind = ScriptCommand::Kind;
    engine::Stage& stage = engine_.stage();
    bool going = true;
    switch (command.kind) {
    // Rounds to the nearest frame: 0.01 s is 0.6 frames and runs one, 0.008 s is 0.48 and runs
    // none.
    case Kind::Wait: going = runFrames(std::llround(command.numbers[0] * kFramesPerSecond)); break;
    case Kind::Frames: going = runFrames(static_cast<std::int64_t>(command.numbers[0])); break;
    case Kind::Tap:
        stage.touchBegan(pointOf(command));
        stage.touchEnded(pointOf(command));
        break;
    case Kind::Press: stage.touchBegan(pointOf(command)); break;
    case Kind::Move: stage.touchMoved(pointOf(command)); break;
    case Kind::Release: stage.touchEnded(pointOf(command)); break;
    case Kind::Drag: {
        const engine::Vec2 from = pointOf(command, 0);
        const engine::Vec2 to = pointOf(command, 2);
        const int steps = static_cast<int>(command.numbers[4]);
        stage.touchBegan(from);
        // Each step shows a frame and then moves the finger. From x 0 to 100 in 4 steps the moves
        // go to 25, 50, 75 and 100. When the host stops the run the loop ends early, but the touch
        // is still released below.
        for (int i = 1; i <= steps && going; ++i) {
            going = runFrames(1);
            stage.touchMoved(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        stage.touchEnded(to);
        break;
    }
    case Kind::TapSprite: {
        const engine::Scene* scene = stage.runningScene();
        const auto centre = scene ? engine::topmostSpriteCentre(*scene, command.text) : std::nullopt;
        if (!centre) {
            outcome.status =
                failure(command, "no visible sprite shows a picture containing \"" + command.text + "\"");
            return false;
        }
        stage.touchBegan(*centre);
        stage.touchEnded(*centre);
        break;
    }
    case Kind::Background: host_.enterBackground(); break;
    case Kind::Foreground: host_.enterForeground(); break;
    case Kind::Away: clock_.advance(clockSeconds(command.numbers[0])); break;
    case Kind::Screenshot:
        if (!host_.saveScreenshot(command.text)) {
            outcome.status = failure(command, "cannot write the screenshot " + command.text);
            return false;
        }
        break;
    case Kind::DumpScene:
        if (const engine::Scene* scene = stage.sceneToDraw()) engine::dumpScene(*scene, out_);
        break;
    case Kind::DumpStore: dumpStore(engine_.store(), out_); break;
    case Kind::ExpectScene: {
        // Compares the name only, so unlike wait-scene this does not ask whether a transition is
        // over. Without a running scene the name is empty, which no parsed command expects.
        const engine::Scene* scene = stage.runningScene();
        const std::string running = scene ? scene->name() : std::string();
        if (running != command.text) {
            outcome.status = failure(
                command, "expected the scene \"" + command.text + "\" but \"" + running + "\" is running");
            return false;
        }
        break;
    }
    case Kind::WaitScene: {
        const auto settled = [&stage, &command] {
            const engine::Scene* scene = stage.runningScene();
            return scene != nullptr && scene->name() == command.text && !stage.isInTransition();
        };
        const std::int64_t most = std::llround(command.numbers[0] * kFramesPerSecond);
        // The scene is tested before the time, so it gets a last look after the final frame. Ten
        // seconds allow 600 frames; 0 seconds test once and run none.
        for (std::int64_t waited = 0; going && !settled(); ++waited) {
            if (waited == most) {
                const engine::Scene* scene = stage.runningScene();
                outcome.status = failure(command, "the scene \"" + command.text + "\" was not showing, its transition " +
                                                      "done, within " + engine::formatFloat(static_cast<float>(command.numbers[0])) + " s (\"" +
                                                      (scene ? scene->name() : std::string()) + "\" is running)");
                return false;
            }
            going = runFrames(1);
        }
        break;
    }
    case Kind::Quit:
        host_.enterBackground();
        outcome.quit = true;
        return false;
    }
    // The host has already sent the game to the background, so unlike `quit` this does not do it
    // again.
    if (!going) {
        outcome.quit = true;
        return false;
    }
    return true;
}

}  // namespace desktop
