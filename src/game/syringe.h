#pragma once

#include <cstdint>

#include "engine/geometry.h"
#include "engine/node.h"

enum SYRINGE_STATE : std::int32_t {
    SYRINGE_STATE_NORMAL = 0,
    SYRINGE_STATE_BROKEN = 1,
};

// The catching tool of the tank view: an intact and a broken syringe and the escape notice,
// all kept in the scene for its lifetime; only their opacity changes.
class Syringe {
public:
    // The parent is the game scene's layer; it owns the sprites and outlives the syringe's use.
    explicit Syringe(engine::Node* parent) : parent_(parent) {}

    void setSprites();
    void showSprite(SYRINGE_STATE state);
    void setState(SYRINGE_STATE state) { state_ = state; }
    SYRINGE_STATE getState() const { return state_; }
    bool isBroken() const { return state_ == SYRINGE_STATE_BROKEN; }
    // The needle point: the intact syringe's lower-left corner plus (40, 0).
    engine::Vec2 getSyringePosition() const;
    // Flies a caught water flea into the needle, shrinking and spinning until it is removed.
    void suckAnimation(engine::Node* sprite) const;

    engine::Sprite* getSyringeSprite() const { return syringe_; }
    engine::Sprite* getBrokenSprite() const { return broken_; }
    engine::Sprite* getEscapeSprite() const { return escape_; }

private:
    engine::Node* parent_;
    engine::Sprite* syringe_ = nullptr;
    engine::Sprite* broken_ = nullptr;
    SYRINGE_STATE state_ = SYRINGE_STATE_NORMAL;
    engine::Sprite* escape_ = nullptr;
    // Where the intact syringe stands, kept so the needle is known even without its picture.
    engine::Vec2 syringeCorner_;
};
