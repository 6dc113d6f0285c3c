/*
 * Passes typed values through the engine's untyped event pointer; each reader casts back to the
 * very pointer type its sender handed over.
 */
#include "common/game_events.h"

#include "engine/engine.h"
#include "engine/events.h"

namespace GameEvent {

namespace {

void dispatch(const char* name, void* userData) {
    engine::Engine::get().stage().dispatchCustomEvent(name, userData);
}

}  // namespace

void send(const char* name) { dispatch(name, nullptr); }

// The address is that of the parameter and dies with this call, so a handler must copy the number,
// as coinChangeOf() does.
void sendUpdateCoin(int change) { dispatch(kUpdateCoin, &change); }

std::optional<int> coinChangeOf(const engine::CustomEvent& event) {
    const auto* change = static_cast<const int*>(event.userData());
    if (change == nullptr) return std::nullopt;
    return *change;
}

void sendApplyBait(const char* const& picturePath) {
    // The const is cast away to fit the void* parameter; baitPictureOf() puts it back.
    dispatch(kApplyBait, const_cast<const char**>(&picturePath));
}

const char* baitPictureOf(const engine::CustomEvent& event) {
    const auto* path = static_cast<const char* const*>(event.userData());
    return path != nullptr ? *path : nullptr;
}

void sendWaterFleaDead(WaterFlea* flea) { dispatch(kWaterFleaDead, flea); }

WaterFlea* deadWaterFleaOf(const engine::CustomEvent& event) { return static_cast<WaterFlea*>(event.userData()); }

}  // namespace GameEvent
