/*
 * Reads the engine's clock, measures how far a stored time lies from now, and turns times into
 * date text, with a fixed text for dates it cannot show.
 */
#include "save/time_manager.h"

#include <limits>
#include <optional>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "texts/texts.h"

namespace {

constexpr int kFirstShownYear = 1;
constexpr int kLastShownYear = 9999;

}  // namespace

std::int64_t TimeManager::getNowTime() {
    return engine::Engine::get().clock().now();
}

std::int64_t TimeManager::getTimeDiff(std::int64_t t) {
    const std::int64_t now = getNowTime();
    // Ordering the two drops the sign: a time 3600 seconds ahead of the clock gives 3600, just
    // like one that far behind.
    const std::int64_t later = now > t ? now : t;
    const std::int64_t earlier = now > t ? t : now;
    // A stored time can be anything; the distance is taken unsigned so that it cannot overflow.
    const std::uint64_t distance =
        static_cast<std::uint64_t>(later) - static_cast<std::uint64_t>(earlier);
    // The unsigned distance can exceed the signed range, so it is capped before the cast, which
    // could otherwise turn it negative.
    const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(distance > largest ? largest : distance);
}

std::string TimeManager::convertTimeToString(std::int64_t t) {
    const std::optional<engine::LocalDate> date = engine::localDateOf(t);
    // The empty check must come first, since the year is read through the optional.
    if (!date || date->year < kFirstShownYear || date->year > kLastShownYear) return unknownDate();
    return engine::formatText(Texts::get(TextKey::DateFormat), date->year, date->month, date->day);
}

const char* TimeManager::unknownDate() { return Texts::get(TextKey::UnknownDate); }
