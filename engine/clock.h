#pragma once

#include <cstdint>

namespace engine {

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
    void advance(std::int64_t seconds) { now_ += seconds; }

private:
    std::int64_t now_;
};

// A date of the local calendar (the process's time zone, TZ).
struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
};

LocalDate localDateOf(std::int64_t secondsSinceEpoch);

}  // namespace engine
