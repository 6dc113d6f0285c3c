#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t SystemClock::now() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalDate localDateOf(std::int64_t secondsSinceEpoch) {
    const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
    // The game runs on one thread, so the shared result of localtime is safe here; localtime
    // reads TZ afresh, so a changed zone applies at once.
    const std::tm* local = std::localtime(&time);
    if (local == nullptr) return {};
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

}  // namespace engine
