#pragma once

#include <optional>

namespace engine {
class CustomEvent;
}
class WaterFlea;

// Every named event screens and popups send one another. Handlers run before the send returns.
namespace GameEvent {
// Sent by the app when it goes to the background and when it comes back.
inline constexpr const char* kEnterToBackground = "EVENT_ENTER_TO_BACKGROUND";
inline constexpr const char* kEnterToForeground = "EVENT_ENTER_TO_FOREGROUND";
// Screen changes: to the tank view, the shop, the picture book.
inline constexpr const char* kChangeScene = "EVENT_CHANGE_SCENE";
inline constexpr const char* kChangeSceneShop = "EVENT_CHANGE_SCENE_SHOP";
inline constexpr const char* kChangeScenePictureBook = "EVENT_CHANGE_SCENE_PICTUREBOOK";
// Picture-book pages.
inline constexpr const char* kGoNext = "EVENT_GO_NEXT";
inline constexpr const char* kGoPrev = "EVENT_GO_PREV";
// User data: the address of an int, the change of the coin count.
inline constexpr const char* kUpdateCoin = "EVENT_UPDATE_COIN";
// User data: the address of the bait's picture-path text pointer.
inline constexpr const char* kApplyBait = "EVENT_APPLY_BAIT";
// User data: the water flea whose drop-out animation ended.
inline constexpr const char* kWaterFleaDead = "EVENT_WF_DEAD";
inline constexpr const char* kClosePopup = "EVENT_CLOSE_POPUP";

// An event without user data.
void send(const char* name);

// The events that carry user data: each is sent and read only through its own pair, so the
// sender's type and the reader's always agree.
void sendUpdateCoin(int change);
// The change of the coin count; nothing when the event carries none.
std::optional<int> coinChangeOf(const engine::CustomEvent& event);

void sendApplyBait(const char* const& picturePath);
// The bait's picture path; nullptr when the event carries none.
const char* baitPictureOf(const engine::CustomEvent& event);

void sendWaterFleaDead(WaterFlea* flea);
// The water flea that died; only compare it with the fleas you hold before reading it.
WaterFlea* deadWaterFleaOf(const engine::CustomEvent& event);
}  // namespace GameEvent
