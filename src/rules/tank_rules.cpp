#include "rules/tank_rules.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/store.h"
#include "model/table.h"
#include "rules/bait.h"
#include "rules/first_start.h"
#include "rules/item_list.h"
#include "save/save_data.h"
#include "save/time_manager.h"

namespace {

engine::Store& store() {
    return engine::Engine::get().store();
}

std::unique_ptr<Item> placedItem(ITEM_ID family) {
    const std::int32_t index = store().getInt(SaveData::getItemKey(family), 0);
    return ItemList::getItem(family, index);
}

}  // namespace

TankRules::TankRules(engine::Node* layer)
    : manager_(std::make_unique<WF_Manager>(layer)) {}

void TankRules::restoreTank() {
    manager_->recreateWFs();
    catchUpTimeAway();
}

void TankRules::placeItems() {
    tank_ = placedItem(ITEM_TANK);
    grass_ = placedItem(ITEM_GRASS);
    pump_ = placedItem(ITEM_PUMP);
    object_ = placedItem(ITEM_OBJECT);
}

void TankRules::applyItems() {
    WF_Manager::rotPurchase = 0;
    WF_Manager::createPurchase = 0;
    applyItemEffects();
    WF_Manager::renewProbability();
}

void TankRules::applyItemEffects() {
    tank_->applyEffect(manager_.get());
    grass_->applyEffect(manager_.get());
    pump_->applyEffect(manager_.get());
    object_->applyEffect(manager_.get());
}

void TankRules::rebuildProbability() {
    WF_Manager::initProbability();
    Table::init();
    applyItems();
}

void TankRules::catchUpTimeAway() {
    // Without a stored exit time there is no span to fill.
    const std::int64_t exitTime = SaveData::readTime(SaveKey::kExitTime);
    if (exitTime == 0) return;
    manager_->createWFwithTime(TimeManager::getTimeDiff(exitTime));
}

TankRules::Step TankRules::advance(float dt) {
    Step step;
    spawnTimer_ += dt;
    minuteTimer_ += dt;

    // The interval is formed as a whole number of seconds, then compared with the timer; time
    // beyond it is dropped.
    const std::int32_t interval = static_cast<std::int32_t>(kSpawnSeconds) + WF_Manager::createPurchase;
    if (spawnTimer_ > static_cast<float>(interval)) {
        manager_->createWF();
        spawnTimer_ = 0.0f;
        step.spawned = true;
    }

    if (minuteTimer_ >= kMinuteSeconds) {
        minuteTick(step);
        minuteTimer_ = 0.0f;
    }

    if (returned_) {
        catchUpTimeAway();
        returned_ = false;
    }
    return step;
}

void TankRules::minuteTick(Step& step) {
    manager_->checkWF_Freshness();
    step.minuteTicked = true;
    step.baitMinutes = baitMinutesLeft();
    if (step.baitMinutes == 0) rebuildProbability();
}

void TankRules::giveTutorialStart() {
    manager_->createWF(WF_KIND_NORMAL);
    addCoins(FirstStart::kGiftCoins);
}

void TankRules::addCoins(int amount) { wallet_.earn(amount); }

TankRules::CatchOutcome TankRules::judgeCatch(const WaterFlea& flea, bool syringeBroken) {
    if (flea.getEndLife()) return CatchOutcome::Ignored;
    if (flea.getDeadFlag()) return CatchOutcome::PickedUp;
    if (syringeBroken || flea.isDropOut()) return CatchOutcome::Escapes;
    return CatchOutcome::Caught;
}

void TankRules::payForCatch(const WaterFlea& flea) {
    addCoins(flea.getPrice());
    flea.addRegisterNum();
}

void TankRules::countDeath(WaterFlea* flea) {
    // A water flea the tank no longer holds is only reported by the manager; its memory is not
    // read.
    if (manager_->hasWF(flea)) flea->addRegisterNum();
    manager_->deleteWF(flea);
}

void TankRules::onBaitApplied() {
    WF_Manager::renewProbability();
}

void TankRules::save() {
    // One transaction: a crash in the middle leaves the old save or the new one, never half.
    const engine::StoreBatch batch(store());
    SaveData::clearExistance();
    manager_->saveWFsExistance();
    WF_Manager::saveWFsProbability();
    SaveData::writeTime(SaveKey::kExitTime, TimeManager::getNowTime());
    wallet_.keepShown();
}

std::int32_t TankRules::baitMinutesLeft() {
    // No bait lasts longer than the longest one, so an end time further off (a clock set back, a
    // damaged store) shows that bait's whole duration rather than a number that runs off the
    // screen.
    const std::int64_t left =
        engine::secondsBetween(TimeManager::getNowTime(), SaveData::readTime(SaveKey::kBaitEndTime));
    if (left <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(left, Bait::kLongestEffectiveTime) / 60);
}
