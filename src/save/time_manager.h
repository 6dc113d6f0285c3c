#pragma once

#include <cstdint>
#include <string>

// The one source of wall-clock time for the game: rotting, bait, the catch-up of the time away
// and discovery dates all work on whole seconds since the epoch, never on frame time.
class TimeManager {
public:
    TimeManager() = delete;

    static std::int64_t getNowTime();
    // The distance between now and t in seconds, never negative (the device clock may have been
    // set back, putting t in the future).
    static std::int64_t getTimeDiff(std::int64_t t);
    // The local calendar date of t in the chosen language, for example "2016年3月5日" or
    // "2016-03-05"; unknownDate() when the date has no year from 1 to 9999 (a damaged store can
    // hold any time, and a longer year would run off the picture book's popup).
    static std::string convertTimeToString(std::int64_t t);

    // What stands for a date that is not known, in the chosen language.
    static const char* unknownDate();
};
