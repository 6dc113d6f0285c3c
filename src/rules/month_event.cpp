/*
 * Keeps the pending announcement and the announced month in one stored integer: -1 means waiting,
 * and storing a month from 0 to 11 ends the wait.
 */
#include "rules/month_event.h"

#include "engine/clock.h"
#include "engine/engine.h"
#include "save/save_data.h"
#include "save/time_manager.h"

namespace {

// The stored month while the event waits to be announced.
constexpr int kAnnouncementDue = -1;

}  // namespace

void MonthEvent::askForAnnouncement() {
    engine::Engine::get().store().setInt(SaveKey::kEventMonth, kAnnouncementDue);
}

bool MonthEvent::isDue() {
    return storedMonth() == kAnnouncementDue;
}

int MonthEvent::storeCurrentMonth() {
    const int month = engine::localDateOf(TimeManager::getNowTime()).value_or(engine::LocalDate{}).month - 1;
    engine::Engine::get().store().setInt(SaveKey::kEventMonth, month);
    return month;
}

int MonthEvent::storedMonth() {
    // Answers -1 while an announcement is due; a missing key reads 0, the same as January.
    return engine::Engine::get().store().getInt(SaveKey::kEventMonth, 0);
}
