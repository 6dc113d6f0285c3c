#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's log: UTF-8 lines to stderr. Tests capture the lines to assert on their exact texts.
class Log {
public:
    static void write(std::string_view line);
    static void writef(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // While capturing, lines are kept in memory (and still echoed when echo is on).
    static void beginCapture();
    static std::vector<std::string> endCapture();
    static const std::vector<std::string>& captured();
    static void clearCaptured();
    static void setEcho(bool echo);
};

// printf-style formatting into a std::string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
