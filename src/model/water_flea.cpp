/*
 * Carries one water flea from its set-up to its saved record. The kind data and the cell must be
 * set before setSpriteData(), which builds the sprite from them and starts two idle loops that
 * renew themselves until the sprite's actions are stopped. Moving a water flea passes on the
 * sprite and the link, so steps already scheduled find the new address. The picture book, catch
 * counts and tank slots go to the engine's store.
 */
#include "model/water_flea.h"

#include <string>
#include <utility>

#include "common/hit_test.h"
#include "common/visible_area.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "model/random_draw.h"
#include "model/saturating_add.h"
#include "model/spawn_grid.h"
#include "save/save_data.h"
#include "save/time_manager.h"

namespace act = engine::actions;

namespace {

// The idle loops re-arm through their own call steps. They hold the sprite (alive for as long as
// its actions run) and plain values, never the water flea, which may have moved since.
void runPulse(engine::Sprite* sprite, float baseScale) {
    // The pause is 0.5 to 3.5 s. A draw of 20 gives 2.0 s, so with four quarter-second scalings
    // the next round starts after 3 s.
    RandomDraw draw;
    const float pause = static_cast<float>(draw.range(5, 35)) / 10.0f;
    // The scalings are absolute and end at baseScale, so repeated rounds don't let the size creep.
    sprite->runAction(act::sequence(act::scaleTo(0.25f, baseScale * 1.05f), act::scaleTo(0.25f, baseScale),
                                    act::scaleTo(0.25f, baseScale * 0.95f), act::scaleTo(0.25f, baseScale),
                                    act::delay(pause),
                                    act::call([sprite, baseScale] { runPulse(sprite, baseScale); })));
    // Lasts 1 s like the four scalings, so it is over before the next round begins.
    sprite->runAction(act::jumpBy(1.0f, {0.0f, 0.0f}, 10.0f, 1));
}

// Each target is measured from the centre, not from the sprite's present place, so the drift can't
// wander off: it stays within 250 to either side, 120 below and 220 above. A move takes 7 to 10 s,
// the rest after it up to 2 s.
void runDrift(engine::Sprite* sprite, engine::Vec2 centre) {
    RandomDraw draw;
    const int duration = draw.range(70, 100);
    const int pause = draw.range(0, 20);
    const int dx = draw.range(-250, 250);
    const int dy = draw.range(-120, 220);
    const engine::Vec2 target{centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)};
    sprite->runAction(act::sequence(act::moveTo(static_cast<float>(duration) / 10.0f, target),
                                    act::delay(static_cast<float>(pause) / 10.0f),
                                    act::call([sprite, centre] { runDrift(sprite, centre); })));
}

}  // namespace

// Steps still scheduled share the link and find null in it, so they leave the destroyed water flea
// alone.
WaterFlea::~WaterFlea() {
    if (link_) link_->flea = nullptr;
}

// The members first get their default values, so the assignment finds no old link or sprite to let
// go.
WaterFlea::WaterFlea(WaterFlea&& other) noexcept { *this = std::move(other); }

WaterFlea& WaterFlea::operator=(WaterFlea&& other) noexcept {
    if (this == &other) return *this;
    // Steps scheduled for the water flea being overwritten must not act on the one that takes its
    // place.
    if (link_) link_->flea = nullptr;
    baseScale_ = other.baseScale_;
    kind_ = other.kind_;
    price_ = other.price_;
    dropOut_ = other.dropOut_;
    swimPicture_ = other.swimPicture_;
    capturePicture_ = other.capturePicture_;
    captureSound_ = other.captureSound_;
    deadPicture_ = other.deadPicture_;
    deathSound_ = other.deathSound_;
    // The source forgets the sprite, so two water fleas never refer to the same one.
    sprite_ = std::exchange(other.sprite_, nullptr);
    dead_ = other.dead_;
    endLife_ = other.endLife_;
    position_ = other.position_;
    rotTime_ = other.rotTime_;
    // Only the ownership moves; the sprite keeps its address, so sprite_ stays valid. A sprite
    // this water flea still owned is freed here.
    unplacedSprite_ = std::move(other.unplacedSprite_);
    link_ = std::move(other.link_);
    // Points the steps scheduled before the move at the new address.
    if (link_) link_->flea = this;
    return *this;
}

// Made on first use and then shared, so a catch and an escape of the same water flea go through
// one link.
std::shared_ptr<WaterFlea::Link> WaterFlea::linkToSelf() {
    if (!link_) link_ = std::make_shared<Link>(Link{this});
    return link_;
}

void WaterFlea::init() { rotTime_ = engine::addSeconds(TimeManager::getNowTime(), WF_Catalogue::kLifeSeconds); }

void WaterFlea::setMyId(WF_KIND_ID kind) {
    kind_ = kind;
    engine::Store& store = engine::Engine::get().store();
    const std::string registerKey = SaveData::getRegisterKey(kind);
    if (!store.getBool(registerKey, false)) store.setBool(registerKey, true);
    const std::string dayKey = SaveData::getRegisterDayKey(kind);
    // A stored 0 counts as no date, so a later find leaves the first date as it is.
    if (SaveData::readTime(dayKey) == 0) SaveData::writeTime(dayKey, TimeManager::getNowTime());
}

// The picture paths are kept as pointers, so the record's strings must outlive the water flea.
void WaterFlea::setKindData(const WF_KindRecord& kind) {
    price_ = kind.price;
    swimPicture_ = kind.swimPicturePath;
    capturePicture_ = kind.capturePicturePath;
}

void WaterFlea::setDropOut() {
    RandomDraw draw;
    // 0 to 5 escape, 6 to 100 do not.
    dropOut_ = draw.range(0, 100) < 6;
}

// Without a picture the water flea simply has no sprite, and the loops are not started. Cell 8 is
// row 1, column 2, so the sprite starts at (50, 135) from the centre.
void WaterFlea::setSpriteData() {
    unplacedSprite_ = swimPicture_ != nullptr ? engine::Sprite::create(swimPicture_) : nullptr;
    sprite_ = unplacedSprite_.get();
    if (sprite_ == nullptr) return;
    sprite_->setPosition(visibleCentre() + SpawnGrid::getCellOffset(position_));
    sprite_->setScale(baseScale_);
    scaleAnimation();
    driftAnimation();
}

void WaterFlea::scaleAnimation() {
    if (sprite_ != nullptr) runPulse(sprite_, baseScale_);
}

void WaterFlea::driftAnimation() {
    if (sprite_ != nullptr) runDrift(sprite_, visibleCentre());
}

bool WaterFlea::spriteTapped(engine::Vec2 point) const {
    return spriteContains(sprite_, point);
}

void WaterFlea::changeSpriteToCapture() {
    if (sprite_ != nullptr && capturePicture_ != nullptr) sprite_->setPicture(capturePicture_);
}

void WaterFlea::stopActions() {
    if (sprite_ != nullptr) sprite_->stopAllActions();
}

// Frees the sprite if the water flea still owns it; one already handed over is left to the scene.
void WaterFlea::deleteMyself() {
    sprite_ = nullptr;
    unplacedSprite_.reset();
}

void WaterFlea::removeSprite() {
    // A sprite still owned here was not handed to the scene, so there is nothing to take it out
    // of; deleteMyself() frees it.
    if (sprite_ != nullptr && !unplacedSprite_) sprite_->removeFromParent(true);
    deleteMyself();
}

// The stored rot time counts from the moment of saving and does not use rotTime_, so each save
// starts the full life again for that slot.
void WaterFlea::saveMyExistance(int slot) const {
    engine::Store& store = engine::Engine::get().store();
    store.setInt(SaveData::getExistanceKey(slot), kind_);
    SaveData::writeTime(SaveData::getRotKey(slot),
                        engine::addSeconds(TimeManager::getNowTime(), WF_Catalogue::kLifeSeconds));
}

// The count stops at 2147483647 instead of wrapping to a negative number.
void WaterFlea::addRegisterNum() const {
    engine::Engine::get().store().setInt(SaveData::getRegisterNumKey(kind_),
                                         saturatingAdd(SaveData::readCatchCount(kind_), 1));
}
