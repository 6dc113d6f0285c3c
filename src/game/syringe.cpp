/*
 * Keeps three pictures on the parent node and switches between them by opacity, so that changing
 * state never creates or removes a sprite. setSprites() must run before showSprite() can have a
 * visible effect. The sprites belong to the parent, and the pointers held here are null where a
 * picture failed to load.
 */
#include "game/syringe.h"

#include <memory>
#include <string>

#include "common/visible_area.h"
#include "engine/action.h"

namespace {

constexpr char kSyringePicture[] = "Image/Scenes/Game/Syringe.png";
constexpr char kBrokenPicture[] = "Image/Scenes/Game/Broken.png";
constexpr char kEscapePicture[] = "Image/Scenes/Game/Escape.png";
constexpr engine::Vec2 kNeedleOffset{40.0f, 0.0f};

engine::Sprite* addHiddenSprite(engine::Node* parent, const char* picture, engine::Vec2 anchor,
                                engine::Vec2 position, int z) {
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::create(picture);
    // Without a parent the new sprite is dropped here, and callers get the same null as for a
    // missing picture.
    if (!sprite || parent == nullptr) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setOpacity(0);
    return parent->addChild(std::move(sprite), z);
}

void setOpacity(engine::Sprite* sprite, std::uint8_t opacity) {
    if (sprite != nullptr) sprite->setOpacity(opacity);
}

}  // namespace

void Syringe::setSprites() {
    const engine::Vec2 centre = visibleCentre();

    syringeCorner_ = centre + engine::Vec2{165.0f, 180.0f};
    syringe_ = addHiddenSprite(parent_, kSyringePicture, {0.0f, 0.0f}, syringeCorner_, 0);
    broken_ = addHiddenSprite(parent_, kBrokenPicture, {0.0f, 0.0f}, centre + engine::Vec2{125.0f, 180.0f}, 0);
    escape_ = addHiddenSprite(parent_, kEscapePicture, {0.5f, 0.5f}, centre, 50);
}

// The broken syringe and the escape picture appear and vanish together, opposite to the whole one.
void Syringe::showSprite(SYRINGE_STATE state) {
    state_ = state;
    setOpacity(syringe_, state == SYRINGE_STATE_NORMAL ? 255 : 0);
    setOpacity(broken_, state == SYRINGE_STATE_BROKEN ? 255 : 0);
    setOpacity(escape_, state == SYRINGE_STATE_BROKEN ? 255 : 0);
}

// Falls back on the stored corner when the picture is missing. With the centre at (320, 480) the
// corner is (485, 660) and the result (525, 660).
engine::Vec2 Syringe::getSyringePosition() const {
    const engine::Vec2 corner = syringe_ != nullptr ? syringe_->position() : syringeCorner_;
    return corner + kNeedleOffset;
}

// Runs three actions side by side: the sprite reaches the needle after 1 second, while shrinking
// and five full turns (1800 degrees) last 1.5. The removal is chained to the shrinking, so it
// comes after the flight has ended.
void Syringe::suckAnimation(engine::Node* sprite) const {
    if (sprite == nullptr) return;
    namespace act = engine::actions;
    // Earlier movement would otherwise pull against the flight to the needle.
    sprite->stopAllActions();
    const engine::Vec2 needle = getSyringePosition();
    sprite->runAction(act::sequence(act::scaleTo(1.5f, 0.01f), act::removeSelf()));
    // The target is in the coordinates of the syringe's parent, so the sprite's own parent must
    // use the same ones.
    sprite->runAction(act::moveTo(1.0f, needle));
    sprite->runAction(act::rotateBy(1.5f, 1800.0f));
}
