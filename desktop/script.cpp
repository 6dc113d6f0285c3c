/*
 * Turns the text of a play script into checked commands, or into the first error with its line
 * number. parseScript strips the comment from a line, finds the command's row in kGrammar and lets
 * readArguments fill the command according to the row's Shape. The runner indexes `numbers`
 * without checking, so the counts and ranges enforced here are what it stands on. readScriptFile
 * only fetches the text and knows nothing of commands.
 */
#include "desktop/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// What follows a command's name.
enum class Shape {
    Nothing,
    Seconds,       // one number >= 0
    Count,         // one whole number >= 0
    Point,         // X Y
    Drag,          // X1 Y1 X2 Y2 STEPS, STEPS a whole number >= 1
    WholeSeconds,  // one whole number >= 0
    Text,          // the rest of the line
    PngFile,       // the rest of the line, ending in .png
    Word,          // one word
    WordSeconds,   // one word, then one number >= 0 or nothing
};

// One row of the command table. A new command needs a row here, a Kind in the header and a case in
// the runner; its checks follow from the shape. A limit of 0 means that no maximum applies.
struct Grammar {
    const char* name;
    Kind kind;
    Shape shape;
    const char* arguments;  // for messages
    // For a count or a duration: the most it may be, and what that means to a reader.
    double limit;
    const char* limitMeaning;
};

constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, Shape::Seconds, "SECONDS", kMaxWaitSeconds, "24 hours of game time"},
    {"frames", Kind::Frames, Shape::Count, "N", static_cast<double>(kMaxFrames), "a million frames"},
    {"tap", Kind::Tap, Shape::Point, "X Y", 0, ""},
    {"press", Kind::Press, Shape::Point, "X Y", 0, ""},
    {"move", Kind::Move, Shape::Point, "X Y", 0, ""},
    {"release", Kind::Release, Shape::Point, "X Y", 0, ""},
    {"drag", Kind::Drag, Shape::Drag, "X1 Y1 X2 Y2 STEPS", static_cast<double>(kMaxDragSteps), "a minute of frames"},
    {"tap-sprite", Kind::TapSprite, Shape::Text, "TEXT", 0, ""},
    {"background", Kind::Background, Shape::Nothing, "", 0, ""},
    {"foreground", Kind::Foreground, Shape::Nothing, "", 0, ""},
    {"away", Kind::Away, Shape::WholeSeconds, "SECONDS", static_cast<double>(kMaxAwaySeconds), "ten years"},
    {"screenshot", Kind::Screenshot, Shape::PngFile, "FILE.png", 0, ""},
    {"dump-scene", Kind::DumpScene, Shape::Nothing, "", 0, ""},
    {"dump-store", Kind::DumpStore, Shape::Nothing, "", 0, ""},
    {"expect-scene", Kind::ExpectScene, Shape::Word, "NAME", 0, ""},
    {"wait-scene", Kind::WaitScene, Shape::WordSeconds, "NAME [SECONDS]", kMaxWaitSeconds, "24 hours of game time"},
    {"quit", Kind::Quit, Shape::Nothing, "", 0, ""},
};

// A "#" inside a word is kept, so that names may contain it: "tap-sprite a#b # note" becomes
// "tap-sprite a#b ". The test for i == 0 comes first because there is no character before the
// line's start.
std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    std::string word;
    while (in >> word) found.push_back(word);
    return found;
}

// Inner spaces stay, and the "\r" of a Windows line ending goes, which would otherwise end up in a
// file name.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The word must be a number to its last character, so "3x" fails. from_chars takes no leading "+",
// and it does read "inf" and "nan", which isfinite then turns away.
bool readNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Going through an integer gives "86400" where to_string on the double would give "86400.000000".
std::string wholeText(double value) {
    return std::to_string(static_cast<std::int64_t>(value));
}

// Judges the value and not the spelling, so "2.0" and "1e3" count as whole. Negative numbers pass
// too; callers check the sign themselves.
bool isWhole(double value) {
    return value == std::floor(value);
}

bool endsWithPng(const std::string& file) {
    // A bare ".png" has no name before the ending and is refused.
    if (file.size() <= 4) return false;
    std::string tail = file.substr(file.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative char values,
    // which bytes outside ASCII may have.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Fills the command from the words after its name; answers what is wrong, or nothing.
std::optional<std::string> readArguments(const Grammar& grammar, const std::vector<std::string>& rest,
                                         const std::string& restOfLine, ScriptCommand& command) {
    const std::string usage =
        std::string(grammar.name) + (grammar.arguments[0] ? " " : "") + grammar.arguments;
    // Shapes that are empty or begin with text are finished inside this switch. The purely numeric
    // ones leave through default and share the checks below.
    switch (grammar.shape) {
    case Shape::Nothing:
        if (!rest.empty()) return usage + " takes nothing after it";
        return std::nullopt;
    case Shape::Text:
        // Taken from the line and not from the split words, so runs of spaces inside the text are
        // kept as typed.
        command.text = trimmed(restOfLine);
        if (command.text.empty()) return "usage: " + usage;
        return std::nullopt;
    case Shape::PngFile:
        command.text = trimmed(restOfLine);
        if (command.text.empty()) return "usage: " + usage;
        if (!endsWithPng(command.text)) return "the screenshot file must end in .png: " + command.text;
        return std::nullopt;
    case Shape::Word:
        if (rest.size() != 1) return "usage: " + usage;
        command.text = rest[0];
        return std::nullopt;
    case Shape::WordSeconds: {
        if (rest.empty() || rest.size() > 2) return "usage: " + usage;
        command.text = rest[0];
        double seconds = kDefaultSceneWaitSeconds;
        if (rest.size() == 2) {
            if (!readNumber(rest[1], seconds)) return "not a number: \"" + rest[1] + "\" (usage: " + usage + ")";
            if (seconds < 0.0) return usage + ": SECONDS must not be negative";
            if (seconds > grammar.limit) {
                return usage + ": SECONDS is at most " + wholeText(grammar.limit) + " (" + grammar.limitMeaning +
                       "), not " + rest[1];
            }
        }
        // Pushed even when the line gives no number, so wait-scene has a numbers[0] in either
        // case.
        command.numbers.push_back(seconds);
        return std::nullopt;
    }
    default: break;
    }

    const std::size_t wanted = grammar.shape == Shape::Point ? 2 : grammar.shape == Shape::Drag ? 5 : 1;
    if (rest.size() != wanted) return "usage: " + usage;
    for (const std::string& word : rest) {
        double value = 0.0;
        if (!readNumber(word, value)) return "not a number: \"" + word + "\" (usage: " + usage + ")";
        command.numbers.push_back(value);
    }
    // For a drag this is STEPS and for the single-number shapes the number itself. For a point it
    // is Y, which the limit check below passes over because those rows have limit 0.
    const double last = command.numbers.back();
    const std::size_t coordinates = grammar.shape == Shape::Point ? 2 : grammar.shape == Shape::Drag ? 4 : 0;
    for (std::size_t i = 0; i < coordinates; ++i) {
        // numbers and rest run in parallel here, as the command came in with no numbers, so
        // rest[i] is the spelling of numbers[i]. A drag checks its four coordinates and leaves
        // STEPS to the checks below.
        if (std::fabs(command.numbers[i]) > kMaxCoordinate) {
            return usage + ": " + rest[i] + " is too far off the screen (at most 1e9 either way)";
        }
    }
    switch (grammar.shape) {
    case Shape::Seconds:
        if (last < 0.0) return usage + ": SECONDS must not be negative";
        break;
    case Shape::Count:
    case Shape::WholeSeconds:
        if (last < 0.0 || !isWhole(last)) {
            return usage + ": " + grammar.arguments + " must be a whole number, 0 or more";
        }
        break;
    case Shape::Drag:
        if (last < 1.0 || !isWhole(last)) return usage + ": STEPS must be a whole number, 1 or more";
        break;
    default: break;
    }
    // For example "frames 1000001" answers "frames N: N is at most 1000000 (a million frames), not
    // 1000001". A drag names STEPS itself, since its arguments text lists all five values.
    if (grammar.limit > 0 && last > grammar.limit) {
        const char* what = grammar.shape == Shape::Drag ? "STEPS" : grammar.arguments;
        return usage + ": " + what + " is at most " + wholeText(grammar.limit) + " (" + grammar.limitMeaning +
               "), not " + rest.back();
    }
    return std::nullopt;
}

}  // namespace

// Stops at the first wrong line. Commands read before it stay in the result, so a caller must look
// at `error` before playing them. Blank and comment lines still count, which keeps the numbers
// equal to those an editor shows.
ParsedScript parseScript(std::istream& in) {
    ParsedScript parsed;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string content = withoutComment(line);
        const std::vector<std::string> found = words(content);
        if (found.empty()) continue;

        const Grammar* grammar = nullptr;
        for (const Grammar& candidate : kGrammar) {
            if (found[0] == candidate.name) grammar = &candidate;
        }
        if (grammar == nullptr) {
            parsed.error = ScriptError{number, "unknown command \"" + found[0] + "\""};
            return parsed;
        }
        ScriptCommand command;
        command.kind = grammar->kind;
        command.line = number;
        // Only whitespace can precede the first word, so the first match is the name itself. In "
        // tap-sprite red fish" it is found at 2 and the rest is " red fish".
        const auto nameAt = content.find(found[0]);
        const std::string restOfLine = content.substr(nameAt + found[0].size());
        const std::vector<std::string> rest(found.begin() + 1, found.end());
        if (const auto problem = readArguments(*grammar, rest, restOfLine, command)) {
            parsed.error = ScriptError{number, *problem};
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}

ParsedScript parseScript(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

std::optional<std::string> readScriptFile(const std::filesystem::path& file, std::string& problem) {
    // A pipe (bash's <(...)) is a fine script too, so the file is read to its end rather than
    // sized first; a directory opens and fails at the first read.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Read before close, which may change errno.
            problem = std::strerror(errno);
            ::close(descriptor);
            return std::nullopt;
        }
        if (got == 0) break;
        // Tested before appending, so the text never grows past the limit; a script of exactly 16
        // MiB still passes.
        if (text.size() + static_cast<std::size_t>(got) > kMaxScriptBytes) {
            problem = "larger than " + std::to_string(kMaxScriptBytes / (1024 * 1024)) + " MiB";
            ::close(descriptor);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    if (text.find('\0') != std::string::npos) {
        problem = "it holds NUL bytes (not a text file)";
        return std::nullopt;
    }
    return text;
}

}  // namespace desktop
