#pragma once

#include <cstdint>
#include <string>

// The one source of the current time, in whole seconds since the epoch.
class TimeManager {
public:
    static std::int64_t getNowTime();
    static std::int64_t getTimeDiff(std::int64_t t);
    static std::string convertTimeToString(std::int64_t t);
};
