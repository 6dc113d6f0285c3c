#include "desktop/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>
#include <system_error>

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
};

struct Grammar {
    const char* name;
    Kind kind;
    Shape shape;
    const char* arguments;  // for messages
};

constexpr Grammar kGrammar[] = {
    {"wait", Kind::Wait, Shape::Seconds, "SECONDS"},
    {"frames", Kind::Frames, Shape::Count, "N"},
    {"tap", Kind::Tap, Shape::Point, "X Y"},
    {"press", Kind::Press, Shape::Point, "X Y"},
    {"move", Kind::Move, Shape::Point, "X Y"},
    {"release", Kind::Release, Shape::Point, "X Y"},
    {"drag", Kind::Drag, Shape::Drag, "X1 Y1 X2 Y2 STEPS"},
    {"tap-sprite", Kind::TapSprite, Shape::Text, "TEXT"},
    {"background", Kind::Background, Shape::Nothing, ""},
    {"foreground", Kind::Foreground, Shape::Nothing, ""},
    {"away", Kind::Away, Shape::WholeSeconds, "SECONDS"},
    {"screenshot", Kind::Screenshot, Shape::PngFile, "FILE.png"},
    {"dump-scene", Kind::DumpScene, Shape::Nothing, ""},
    {"dump-store", Kind::DumpStore, Shape::Nothing, ""},
    {"expect-scene", Kind::ExpectScene, Shape::Word, "NAME"},
    {"quit", Kind::Quit, Shape::Nothing, ""},
};

// Frames are 1/60 s and runs of a script stay far below this.
constexpr double kLargestNumber = 1e9;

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

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool readNumber(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value) && std::fabs(value) <= kLargestNumber;
}

bool isWhole(double value) {
    return value == std::floor(value);
}

bool endsWithPng(const std::string& file) {
    if (file.size() <= 4) return false;
    std::string tail = file.substr(file.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Fills the command from the words after its name; answers what is wrong, or nothing.
std::optional<std::string> readArguments(const Grammar& grammar, const std::vector<std::string>& rest,
                                         const std::string& restOfLine, ScriptCommand& command) {
    const std::string usage =
        std::string(grammar.name) + (grammar.arguments[0] ? " " : "") + grammar.arguments;
    switch (grammar.shape) {
    case Shape::Nothing:
        if (!rest.empty()) return usage + " takes nothing after it";
        return std::nullopt;
    case Shape::Text:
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
    default: break;
    }

    const std::size_t wanted = grammar.shape == Shape::Point ? 2 : grammar.shape == Shape::Drag ? 5 : 1;
    if (rest.size() != wanted) return "usage: " + usage;
    for (const std::string& word : rest) {
        double value = 0.0;
        if (!readNumber(word, value)) return "not a number: \"" + word + "\" (usage: " + usage + ")";
        command.numbers.push_back(value);
    }
    const double last = command.numbers.back();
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
    return std::nullopt;
}

}  // namespace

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

}  // namespace desktop
