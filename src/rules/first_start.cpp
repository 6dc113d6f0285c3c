/*
 * Keeps one stored number that reads as 0 until finish() sets it to 1.
 */
#include "rules/first_start.h"

#include "engine/engine.h"
#include "save/save_data.h"

bool FirstStart::isDue() {
    return engine::Engine::get().store().getInt(SaveKey::kFirstTime, 0) == 0;
}

void FirstStart::finish() {
    engine::Engine::get().store().setInt(SaveKey::kFirstTime, 1);
}
