/*
 * Formats log lines, echoes them to stderr and, while capturing, keeps copies in memory.
 * Log::writef turns its arguments into one line and hands it to Log::write, where the capture and
 * echo flags are consulted. The flags and the captured lines sit in one shared LogState, so a
 * setting holds for every later caller.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <iostream>

#include "engine/shown_text.h"

namespace engine {
namespace {

struct LogState {
    bool capturing = false;
    bool echo = true;
    std::vector<std::string> lines;
};

LogState& state() {
    static LogState logState;
    return logState;
}

std::string vformat(const char* format, va_list arguments) {
    // The measuring pass uses up the argument list it reads, so it gets a copy and the original
    // stays fresh for the second pass.
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // One extra byte for the terminator vsnprintf writes: "abc" measures 3, needs 4 and is cut
    // back to 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

void Log::write(std::string_view line) {
    LogState& log = state();
    if (log.capturing) log.lines.emplace_back(line);
    // A path or a stored key in a line may hold bytes a terminal takes as commands.
    if (log.echo) std::cerr << shownText(std::string(line)) << '\n';
}

void Log::writef(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string line = vformat(format, arguments);
    va_end(arguments);
    write(line);
}

void Log::beginCapture() {
    state().capturing = true;
    state().lines.clear();
}

std::vector<std::string> Log::endCapture() {
    state().capturing = false;
    return std::move(state().lines);
}

const std::vector<std::string>& Log::captured() { return state().lines; }

void Log::clearCaptured() { state().lines.clear(); }

void Log::setEcho(bool echo) { state().echo = echo; }

std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = vformat(format, arguments);
    va_end(arguments);
    return text;
}

}  // namespace engine
