/*
 * Keeps an item's bought and placed state in the store rather than in the object, so items built
 * separately for the same index agree.
 */
#include "rules/item.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "save/save_data.h"

// sprite_ must stay declared before spriteView_, which copies its pointer during construction.
Item::Item(ITEM_ID family, int index, int price, const char* picturePath, const char* shopPicturePath)
    : family_(family),
      picturePath_(picturePath),
      sprite_(makeSprite(picturePath)),
      spriteView_(sprite_.get()),
      shopPicturePath_(shopPicturePath),
      price_(price),
      index_(index) {}

void Item::savePurchased() {
    engine::Store& store = engine::Engine::get().store();
    store.setBool(SaveData::getPurchaseKey(family_, index_), true);
    // One number per family: placing an item replaces the one placed before, while the purchase
    // flags of both stay as they are.
    store.setInt(SaveData::getItemKey(family_), index_);
}

bool Item::isPurchased() const {
    if (index_ == 0) return true;
    return engine::Engine::get().store().getBool(SaveData::getPurchaseKey(family_, index_), false);
}

void Item::setRules(std::initializer_list<TableData> rules) {
    clearTableData();
    for (const TableData& rule : rules) addTableData(std::make_unique<TableData>(rule));
}

std::unique_ptr<engine::Sprite> Item::makeSprite(const char* picturePath) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(picturePath);
    if (!sprite) engine::Log::write("画像読み込み失敗");
    return sprite;
}
