#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One line of a play script.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        TapSprite,
        Background,
        Foreground,
        Away,
        Screenshot,
        DumpScene,
        DumpStore,
        ExpectScene,
        WaitScene,
        Quit,
    };
    Kind kind = Kind::Frames;
    int line = 0;
    // The numbers in the order the command names them (wait: seconds; drag: x1 y1 x2 y2 steps).
    std::vector<double> numbers;
    // The picture text, file or scene name.
    std::string text;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// A whole script, or the first line that is wrong.
struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::optional<ScriptError> error;
};

// The most one command may ask for, so that a slip of the keyboard cannot make a run last days.
inline constexpr double kMaxWaitSeconds = 24 * 60 * 60;                      // a day of game time
inline constexpr std::int64_t kMaxFrames = 1'000'000;                        // about 4.6 hours
inline constexpr std::int64_t kMaxDragSteps = 3600;                          // a minute of frames
inline constexpr std::int64_t kMaxAwaySeconds = 10LL * 365 * 24 * 60 * 60;  // ten years
// How long wait-scene waits when the line does not say.
inline constexpr double kDefaultSceneWaitSeconds = 10;
// Points lie on or near the screen; anything this far out is a typing slip.
inline constexpr double kMaxCoordinate = 1e9;
// A script longer than this is not one somebody wrote (a device such as /dev/zero, say).
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// One command per line; "#" at the start of a word starts a comment that runs to the end of
// the line; blank lines are skipped.
ParsedScript parseScript(std::istream& in);
ParsedScript parseScript(const std::string& text);

// The whole text of a script file; nothing, with what went wrong in `problem`, when it cannot
// be read to its end: missing, a directory, no permission, a read error, larger than
// kMaxScriptBytes, or holding NUL bytes (not a text file).
std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& problem);

}  // namespace desktop
