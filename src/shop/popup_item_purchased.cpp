/*
 * Claims only a tap on the close button, which sends the change-scene event.
 */
#include "shop/popup_item_purchased.h"

#include "common/game_events.h"
#include "engine/engine.h"

bool Popup_ItemPurchased::onTouchBegan(const engine::Touch& touch) {
    if (!closeTapped(touch.location)) return false;
    GameEvent::send(GameEvent::kChangeScene);
    return true;
}
