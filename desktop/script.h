#pragma once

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

// One command per line; "#" at the start of a word starts a comment that runs to the end of
// the line; blank lines are skipped.
ParsedScript parseScript(std::istream& in);
ParsedScript parseScript(const std::string& text);

}  // namespace desktop
