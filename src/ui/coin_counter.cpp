/*
 * Builds the coin display as one small tree: the plate in the layer, with the coin and the count
 * as its children, so that the plate's anchor, scale and position carry them along. The plate owns
 * the label handed back, so the pointer is valid only while the plate exists.
 */
#include "ui/coin_counter.h"

#include <memory>

#include "common/game_font.h"
#include "engine/log.h"

engine::Label* CoinCounter::addTo(engine::Node& layer, engine::Vec2 anchor, engine::Vec2 position, float scale,
                                  int count) {
    std::unique_ptr<engine::Sprite> back = engine::Sprite::create(kBackPicturePath);
    if (!back) {
        engine::Log::write("画像読み込み失敗");
        return nullptr;
    }
    back->setAnchorPoint(anchor);
    back->setScale(scale);
    back->setPosition(position);
    // A missing coin picture costs only the decoration; the count is still shown.
    if (!addCoin(*back)) engine::Log::write("画像読み込み失敗");

    const engine::Size size = back->contentSize();
    std::unique_ptr<engine::Label> label =
        engine::Label::create(engine::formatText("%d", count), GameFont::kPath, 25.0f);
    label->setAnchorPoint({1.0f, 1.0f});
    // The label hangs from its top right corner, so a longer number grows to the left. On a plate
    // of 200 by 50 that corner is at (190, 45).
    label->setPosition(size.width - 10.0f, size.height - 5.0f);
    engine::Label* shown = back->addChild(std::move(label));
    layer.addChild(std::move(back));
    return shown;
}

bool CoinCounter::addCoin(engine::Sprite& plate) {
    std::unique_ptr<engine::Sprite> coin = engine::Sprite::create(kCoinPicturePath);
    if (!coin) return false;
    coin->setAnchorPoint({0.0f, 1.0f});
    coin->setScale(0.4f);
    coin->setPosition(0.0f, plate.contentSize().height);
    plate.addChild(std::move(coin));
    return true;
}
