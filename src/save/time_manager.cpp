#include "save/time_manager.h"

#include "engine/clock.h"
#include "engine/engine.h"

std::int64_t TimeManager::getNowTime() { return engine::Engine::get().clock().now(); }

std::int64_t TimeManager::getTimeDiff(std::int64_t t) {
    const std::int64_t now = getNowTime();
    return now > t ? now - t : t - now;
}

std::string TimeManager::convertTimeToString(std::int64_t t) {
    const engine::LocalDate date = engine::localDateOf(t);
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日";
}
