#pragma once

#include <cstdint>
#include <memory>

#include "engine/node.h"
#include "model/wf_manager.h"
#include "rules/item.h"
#include "rules/wallet.h"

// The rules of the tank view without anything it shows: the population, the four placed items
// and their effects, the coins, the spawn timer and the minute tick, the catch-up of the time
// away, and what a catch, an escaped water flea's death and a bait do to them. The tank view
// drives it from its frame loop and handlers, and draws what it reports; the balance simulator
// drives the same object with no scene at all.
class TankRules {
public:
    static constexpr float kSpawnSeconds = 120.0f;
    static constexpr float kMinuteSeconds = 60.0f;

    // What a tap does to a water flea.
    enum class CatchOutcome {
        Ignored,    // it is already dying
        PickedUp,   // it escaped and still wanders: caught after all, and it pays
        Escapes,    // it breaks out of the syringe (or the syringe is broken)
        Caught,     // an ordinary catch: it pays
    };

    // What one frame step did, for the tank view to show.
    struct Step {
        bool spawned = false;
        bool minuteTicked = false;
        // Whole minutes of bait left at the minute tick; 0 once none is in force.
        std::int32_t baitMinutes = 0;
    };

    // The layer receives the water fleas' sprites; nullptr when nothing is shown.
    explicit TankRules(engine::Node* layer);
    TankRules(const TankRules&) = delete;
    TankRules& operator=(const TankRules&) = delete;

    // The saved tank rebuilt, then the water fleas of the time away.
    void restoreTank();
    // The four placed items, as the store names them; their sprites stay with them.
    void placeItems();
    // Both modifiers from nothing, the items' effects, and the bonus table added to the weights.
    void applyItems();
    // The weights from the defaults (or a bait's saved ones), the starting bonus table and the
    // placed items.
    void rebuildProbability();
    void catchUpTimeAway();
    // The next frame step catches up the time away, after its timers.
    void markReturned() { returned_ = true; }

    // The spawn timer, the minute tick and the catch-up after a return.
    Step advance(float dt);
    void minuteTick(Step& step);

    // The first start: an ordinary water flea (the tank is usually full already) and a gift.
    void giveTutorialStart();
    // Adds coins (a negative amount takes them), kept within what the counter shows, and stores
    // them.
    void addCoins(int amount);

    static CatchOutcome judgeCatch(const WaterFlea& flea, bool syringeBroken);
    // The price and one more catch of the kind.
    void payForCatch(const WaterFlea& flea);
    // An escaped water flea has died: it counts as caught, without coins, and leaves the tank.
    void countDeath(WaterFlea* flea);
    // A bait was applied: its bonuses join the weights; it has taken its price from the coins.
    void onBaitApplied();

    // The tank, the weights, the exit time and the coins, in one batch.
    void save();

    // Whole minutes of bait left; 0 once it has run out or was never used.
    static std::int32_t baitMinutesLeft();

    WF_Manager& manager() const { return *manager_; }
    // The coins as the counter shows them.
    std::int32_t coins() const { return wallet_.shown(); }
    float spawnTimer() const { return spawnTimer_; }
    Item& tank() const { return *tank_; }
    Item& grass() const { return *grass_; }
    Item& pump() const { return *pump_; }
    Item& object() const { return *object_; }

private:
    void applyItemEffects();

    std::unique_ptr<WF_Manager> manager_;
    std::unique_ptr<Item> tank_;
    std::unique_ptr<Item> grass_;
    std::unique_ptr<Item> pump_;
    std::unique_ptr<Item> object_;
    Wallet wallet_;
    float spawnTimer_ = 0.0f;
    float minuteTimer_ = 0.0f;
    bool returned_ = false;
};
