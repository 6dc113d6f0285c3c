/*
 * Builds the price plate from the picture up: first the coin, then the price label, then the whole
 * plate joins the parent.
 */
#include "bait/coin_plate.h"

#include <memory>

#include "common/game_font.h"
#include "engine/log.h"
#include "ui/coin_counter.h"

engine::Sprite* CoinPlate::addTo(engine::Node& parent, engine::Vec2 position, float scale, int price) {
    std::unique_ptr<engine::Sprite> plate = engine::Sprite::create(kPlatePicturePath);
    if (!plate) {
        engine::Log::write("画像読み込み失敗");
        return nullptr;
    }
    plate->setPosition(position);
    plate->setScale(scale);
    const engine::Size size = plate->contentSize();
    CoinCounter::addCoin(*plate);
    std::unique_ptr<engine::Label> label =
        engine::Label::create(engine::formatText("%d", price), GameFont::kPath, 35.0f);
    // Anchored at its top right corner, the price grows to the left, so 10 and 1500 both end 15
    // points before the plate's right edge.
    label->setAnchorPoint({1.0f, 1.0f});
    label->setPosition(size.width - 15.0f, size.height);
    plate->addChild(std::move(label));
    return parent.addChild(std::move(plate));
}
