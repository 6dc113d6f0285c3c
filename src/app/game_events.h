#pragma once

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
}  // namespace GameEvent
