#pragma once

#include "engine/geometry.h"
#include "engine/node.h"
#include "ui/coin_counter.h"

// The plate that shows a price: a plate picture with a coin at its top left and the price at
// its top right, added inside a sprite. Nothing is added when the plate picture is missing.
class CoinPlate {
public:
    CoinPlate() = delete;

    static constexpr const char* kPlatePicturePath = CoinCounter::kBackPicturePath;

    static engine::Sprite* addTo(engine::Node& parent, engine::Vec2 position, float scale, int price);
};
