// Any text given as a play script: the parser answers commands that keep every limit, or the
// first wrong line, and never crashes.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/script.h"
#include "fuzz_check.h"

namespace {

using Kind = desktop::ScriptCommand::Kind;

// Infinity equals its own floor and would pass, so this relies on the finite check made earlier in
// checkCommand.
bool isWhole(double value) {
    return value == std::floor(value);
}

// Checks one command against the shape and limits of its kind. The count of numbers is tested
// before any is indexed: fuzzCheck aborts on a wrong count, so numbers[0] is never read from an
// empty list.
void checkCommand(const desktop::ScriptCommand& command) {
    const auto& numbers = command.numbers;
    for (const double number : numbers) fuzzCheck(std::isfinite(number), "every number is finite");
    switch (command.kind) {
    case Kind::Wait:
        fuzzCheck(numbers.size() == 1, "wait has one number");
        fuzzCheck(numbers[0] >= 0 && numbers[0] <= desktop::kMaxWaitSeconds, "wait keeps its limit");
        break;
    case Kind::Frames:
        fuzzCheck(numbers.size() == 1, "frames has one number");
        fuzzCheck(isWhole(numbers[0]) && numbers[0] >= 0 &&
                      numbers[0] <= static_cast<double>(desktop::kMaxFrames),
                  "frames is a whole number within its limit");
        break;
    case Kind::Away:
        fuzzCheck(numbers.size() == 1, "away has one number");
        fuzzCheck(isWhole(numbers[0]) && numbers[0] >= 0 &&
                      numbers[0] <= static_cast<double>(desktop::kMaxAwaySeconds),
                  "away is a whole number within its limit");
        break;
    case Kind::Tap:
    case Kind::Press:
    case Kind::Move:
    case Kind::Release:
        fuzzCheck(numbers.size() == 2, "a point has two numbers");
        break;
    case Kind::Drag:
        fuzzCheck(numbers.size() == 5, "drag has five numbers");
        // The fifth number is the step count, and unlike a frame count it may not be zero.
        fuzzCheck(isWhole(numbers[4]) && numbers[4] >= 1 &&
                      numbers[4] <= static_cast<double>(desktop::kMaxDragSteps),
                  "drag steps are a whole number within their limit");
        break;
    case Kind::TapSprite:
    case Kind::Screenshot:
    case Kind::ExpectScene:
        fuzzCheck(numbers.empty(), "a text command has no numbers");
        fuzzCheck(!command.text.empty(), "a text command has its text");
        // Blanks inside the text are allowed, only not at its ends. The text must already be known
        // non-empty, since size() - 1 would wrap around on an empty one. A text with no blanks
        // gives npos twice and passes.
        fuzzCheck(command.text.find_first_of(" \t\r\n") != 0 &&
                      command.text.find_last_of(" \t\r\n") != command.text.size() - 1,
                  "the text is trimmed");
        break;
    case Kind::WaitScene:
        fuzzCheck(numbers.size() == 1, "wait-scene has one number");
        fuzzCheck(numbers[0] >= 0 && numbers[0] <= desktop::kMaxWaitSeconds, "wait-scene keeps its limit");
        // Stricter than the trimmed texts above: no blank may appear anywhere.
        fuzzCheck(!command.text.empty() && command.text.find_first_of(" \t\r\n") == std::string::npos,
                  "wait-scene names one scene");
        break;
    case Kind::Background:
    case Kind::Foreground:
    case Kind::DumpScene:
    case Kind::DumpStore:
    case Kind::Quit:
        fuzzCheck(numbers.empty() && command.text.empty(), "a bare command carries nothing");
        break;
    }
    const bool point = command.kind == Kind::Tap || command.kind == Kind::Press || command.kind == Kind::Move ||
                       command.kind == Kind::Release;
    // Only leading numbers that are coordinates count: a drag has five numbers but checks indexes
    // 0 to 3, leaving out its steps. Kinds without a point get 0 and skip the loop.
    const std::size_t coordinates = command.kind == Kind::Drag ? 4 : point ? 2 : 0;
    for (std::size_t i = 0; i < coordinates; ++i) {
        // The absolute value lets points lie off the screen on the negative side too, by the same
        // limit.
        fuzzCheck(std::fabs(numbers[i]) <= desktop::kMaxCoordinate, "points stay near the screen");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and size, so NUL bytes in the input reach the parser.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const desktop::ParsedScript parsed = desktop::parseScript(text);
    int lastLine = 0;
    for (const desktop::ScriptCommand& command : parsed.commands) {
        fuzzCheck(command.line > lastLine, "commands come in the order of their lines");
        lastLine = command.line;
        checkCommand(command);
    }
    if (parsed.error) {
        fuzzCheck(parsed.error->line > lastLine, "the wrong line comes after every command read");
        fuzzCheck(!parsed.error->message.empty(), "a wrong line says what is wrong");
    }
    return 0;
}
