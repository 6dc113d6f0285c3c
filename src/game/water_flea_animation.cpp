// The catch and escape animations of a water flea. They play with the syringe, so they live
// beside it; the water flea's data and rules stay in the model.
#include <array>
#include <memory>

#include "common/game_events.h"
#include "common/sound.h"
#include "common/visible_area.h"
#include "engine/action.h"
#include "engine/engine.h"
#include "game/syringe.h"
#include "model/random_draw.h"
#include "model/water_flea.h"

namespace act = engine::actions;

namespace {

constexpr char kBeakerPicture[] = "Image/Scenes/Game/Beaker.png";
constexpr engine::Color3 kWanderGrey{125, 125, 125};

// Loads the effect first, so a caller need not have preloaded the path.
void playEffectOnce(const char* path) {
    Sound::preloadEffect(path);
    Sound::playEffectOnce(path);
}

// Without a syringe this is the sprite's own position, so the flight in becomes a move to where
// the sprite already is.
engine::Vec2 needleOf(const Syringe* syringe, const engine::Sprite* sprite) {
    return syringe != nullptr ? syringe->getSyringePosition() : sprite->position();
}

}  // namespace

// endLife_ bars the catch once the wander is over, but dead_ does not, so an escaped water flea
// can still be caught while it wanders. Stopping the actions then also cancels the remaining steps
// of the escape.
void WaterFlea::pickUpAnimation() {
    if (sprite_ == nullptr || endLife_) return;
    sprite_->stopAllActions();
    changeSpriteToCapture();

    // If the beaker picture can't be made, the catch goes on without it.
    if (std::unique_ptr<engine::Sprite> beaker = engine::Sprite::create(kBeakerPicture)) {
        beaker->setScale(baseScale_ + 0.15f);
        const engine::Size size = sprite_->contentSize();
        // Measured inside the water flea's sprite: for a 190 by 110 picture the beaker stands at
        // (100, 100), a little right of the middle and near the top.
        beaker->setPosition(static_cast<float>(size.width / 1.9), static_cast<float>(size.height / 1.1));
        sprite_->addChild(std::move(beaker));
    }
    playEffectOnce(captureSound_);

    // The water flea forgets the sprite as it goes, so it never holds a freed one.
    engine::Sprite* sprite = sprite_;
    std::shared_ptr<Link> link = linkToSelf();
    // The call comes before the removal, so the water flea drops its pointer while the sprite
    // still exists. By then the water flea may have moved, gone, or taken another sprite, hence
    // both checks.
    sprite_->runAction(act::sequence(act::delay(0.5f), act::call([link, sprite] {
                                         if (link->flea != nullptr && link->flea->sprite_ == sprite) {
                                             link->flea->deleteMyself();
                                         }
                                     }),
                                     act::removeSelf()));
}

// The steps keep the syringe pointer for up to 8.5 s (1.5 + 1.3 + 4.2 + 0.5 + 1.0), so it must
// stay valid that long or be null.
void WaterFlea::dropOutAnimation(Syringe* syringe) {
    if (sprite_ == nullptr) return;
    // The snowman shows its catch first; the stop below cancels the catch's removal and leaves
    // the beaker on it.
    if (kind_ == WF_KIND_SNOWMAN) pickUpAnimation();
    // Also ends the idle loops, which would otherwise move and scale the sprite against the
    // escape.
    sprite_->stopAllActions();

    const engine::Stage& stage = engine::Engine::get().stage();
    const engine::Vec2 origin = stage.visibleOrigin();
    const engine::Size size = stage.visibleSize();
    const engine::Vec2 centre = visibleCentre();
    std::array<engine::Vec2, EscapeTimeline::kWanderSteps> wander;
    // All six targets are drawn before the escape starts. Each lies -250 to 350 across and -650 to
    // -220 up from the centre: a = 100 and b = 50 give (100, -250).
    for (engine::Vec2& target : wander) {
        RandomDraw draw;
        const int a = draw.range(-250, 350);
        const int b = draw.range(-350, 80);
        target = {centre.x + static_cast<float>(a), centre.y + static_cast<float>(b) - 300.0f};
    }

    // The steps work on these copies, because the water flea may move or be destroyed while they
    // run.
    engine::Sprite* sprite = sprite_;
    std::shared_ptr<Link> link = linkToSelf();
    const float baseScale = baseScale_;
    const char* swimPicture = swimPicture_;
    const char* deadPicture = deadPicture_;
    const char* deathSound = deathSound_;

    sprite->runAction(act::sequence(
        act::call([sprite, syringe] {
            // Started from a call, so the needle is looked up when the step runs. The move takes
            // 1.0 s, so the sprite reaches the needle before the 1.5 s shrink ends.
            sprite->runAction(act::sideBySide(act::moveTo(1.0f, needleOf(syringe, sprite)),
                                              act::rotateBy(1.5f, 1800.0f)));
        }),
        act::scaleBy(EscapeTimeline::kIntoSyringe, 0.01f),
        act::call([sprite, syringe, link, baseScale, swimPicture] {
            // Undoes the shrink, which left the sprite at a hundredth of its size; the flight out
            // starts 250 above the needle.
            sprite->setScale(baseScale);
            sprite->setPosition(needleOf(syringe, sprite) + engine::Vec2{0.0f, 250.0f});
            // Set through the link, since the water flea may no longer be at its old address. It
            // stays set until endWander().
            if (link->flea != nullptr) link->flea->dead_ = true;
            if (syringe != nullptr) syringe->showSprite(SYRINGE_STATE_BROKEN);
            sprite->setLocalZOrder(100);
            sprite->setRotation(0.0f);
            if (swimPicture != nullptr) sprite->setPicture(swimPicture);
        }),
        act::bezierTo(EscapeTimeline::kFlightOut, {origin.x + size.width - 200.0f, origin.y + size.height - 200.0f},
                      {origin.x + 50.0f, origin.y + size.height + 120.0f},
                      {origin.x + 150.0f, origin.y + size.height - 1020.0f}),
        act::call([sprite] {
            sprite->setRotation(0.0f);
            sprite->setOpacity(244);
            // Runs beside the wander, not as part of it. It would need 6 s, but the sprite is
            // removed 5.7 s after this step (4.2 + 0.5 + 1.0), just before the grey is complete.
            sprite->runAction(act::sequence(act::delay(3.0f), act::tintTo(3.0f, kWanderGrey)));
        }),
        act::sequence(act::moveTo(EscapeTimeline::kWanderStep, wander[0]), act::moveTo(EscapeTimeline::kWanderStep, wander[1]),
                      act::moveTo(EscapeTimeline::kWanderStep, wander[2]), act::moveTo(EscapeTimeline::kWanderStep, wander[3]),
                      act::moveTo(EscapeTimeline::kWanderStep, wander[4]), act::moveTo(EscapeTimeline::kWanderStep, wander[5])),
        act::call([link] {
            // From here pickUpAnimation() refuses the water flea.
            if (link->flea != nullptr) link->flea->endWander();
        }),
        act::delay(EscapeTimeline::kLastBreath),
        act::call([sprite, syringe, deadPicture, deathSound] {
            // Switches only a syringe that still counts as broken; the last step shows the intact
            // one in either case.
            if (syringe != nullptr && syringe->isBroken()) syringe->showSprite(SYRINGE_STATE_NORMAL);
            sprite->setPicture(deadPicture);
            playEffectOnce(deathSound);
            // Takes as long as the fade that follows, so the body rises by 100 while it vanishes.
            sprite->runAction(act::moveBy(1.0f, {0.0f, 100.0f}));
        }),
        act::fadeTo(EscapeTimeline::kFadeOut, 0),
        act::call([sprite] { sprite->setOpacity(0); }),
        act::removeSelf(),
        act::call([sprite, syringe, link] {
            // The sprite has already been removed here, so its pointer is only compared, not used.
            if (syringe != nullptr) syringe->showSprite(SYRINGE_STATE_NORMAL);
            WaterFlea* flea = link->flea;
            if (flea == nullptr) return;
            // The sprite is on its way out of memory; the water flea lets go of it first.
            if (flea->sprite_ == sprite) flea->deleteMyself();
            // Comes last, so nothing here touches the water flea after the listeners have had it.
            GameEvent::sendWaterFleaDead(flea);
        })));
}
