#pragma once

#include "engine/geometry.h"
#include "engine/node.h"

// The coins owned, as the tank view and the shop show them: the coin plate with a coin at its
// top left and the count at its top right.
class CoinCounter {
public:
    CoinCounter() = delete;

    static constexpr const char* kBackPicturePath = "Image/Coin/Coin_back.png";
    static constexpr const char* kCoinPicturePath = "Image/Coin/Coin.png";

    // Adds the counter to a layer and answers its label, which the owner updates; nothing, with
    // a log line, when the plate picture is missing.
    static engine::Label* addTo(engine::Node& layer, engine::Vec2 anchor, engine::Vec2 position, float scale,
                                int count);
    // The coin at the top left of a plate; false when its picture is missing.
    static bool addCoin(engine::Sprite& plate);
};
