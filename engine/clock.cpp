#include "engine/clock.h"

#include <chrono>
#include <ctime>
#include <limits>

namespace engine {

std::int64_t SystemClock::now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::optional<LocalDate> localDateOf(std::int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch < std::numeric_limits<std::time_t>::min() ||
        secondsSinceEpoch > std::numeric_limits<std::time_t>::max()) {
        return std::nullopt;
    }
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    // The balance simulator plays tanks on several threads at once, so the date is written into
    // a result of this call's own (localtime's shared one could be overwritten by another
    // thread's before it is read). tzset first, so that a changed zone applies at once.
    tzset();
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    const std::int64_t year = static_cast<std::int64_t>(local.tm_year) + 1900;
    if (year > std::numeric_limits<int>::max()) return std::nullopt;
    return LocalDate{static_cast<int>(year), local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
