#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace engine {

// Time sums stop at the ends of the 64-bit range instead of wrapping round: a stored time can be
// anything a damaged or hand-edited save holds, and a scripted clock can start anywhere.
constexpr std::int64_t addSeconds(std::int64_t time, std::int64_t seconds) {
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    if (seconds > 0 && time > kLatest - seconds) return kLatest;
    if (seconds < 0 && time < kEarliest - seconds) return kEarliest;
    return time + seconds;
}

// to - from, stopping at the ends of the 64-bit range.
constexpr std::int64_t secondsBetween(std::int64_t from, std::int64_t to) {
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    if (from < 0 && to > kLatest + from) return kLatest;
    if (from > 0 && to < kEarliest + from) return kEarliest;
    return to - from;
}

// Whole seconds since the Unix epoch.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t now() const override;
};

// A clock that only moves when told to: tests and scripted runs.
class SettableClock final : public Clock {
public:
    explicit SettableClock(std::int64_t start) : now_(start) {}
    std::int64_t now() const override { return now_; }
    void set(std::int64_t seconds) { now_ = seconds; }
    void advance(std::int64_t seconds) { now_ = addSeconds(now_, seconds); }

private:
    std::int64_t now_;
};

// A date of the local calendar (the process's time zone, TZ).
struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

// Nothing when the calendar cannot represent the time (its year does not fit an int).
std::optional<LocalDate> localDateOf(std::int64_t secondsSinceEpoch);

}  // namespace engine
