#include "shop/popup_item_purchased.h"

#include "app/game_events.h"
#include "engine/engine.h"

bool Popup_ItemPurchased::onTouchBegan(const engine::Touch& touch) {
    if (!closeTapped(touch.location)) return false;
    engine::Engine::get().stage().dispatchCustomEvent(GameEvent::kChangeScene);
    return true;
}
