#pragma once

#include <array>
#include <cstdint>
#include <list>

#include "engine/geometry.h"
#include "engine/node.h"
#include "model/water_flea.h"
#include "model/wf_catalogue.h"

// The population of the tank: up to 30 water fleas, held by value and oldest first, and the
// free cells of the spawn grid. It builds water fleas, hands their sprites to the game layer,
// removes them when caught, dead or rotted, finds the one under a touch, and saves and rebuilds
// the tank. The spawn weights and the two purchase modifiers are shared by the whole process.
//
// The scene graph owns every sprite; the manager only adds them to the layer. A water flea is
// known to the manager only as an entry of its own list: a pointer that names no entry is never
// read through.
class WF_Manager {
public:
    static constexpr int kCapacity = 30;
    static constexpr std::int64_t kOfflineSpawnSeconds = 120;
    static constexpr int kMaxOfflineSpawns = 30;
    static constexpr std::array<std::int32_t, WF_Catalogue::kKindCount> kDefaultProbability{10000};

    // The current spawn weight of each kind. These three are shared by everything on the
    // engine's thread; a thread of its own (the balance simulator's tanks) has its own.
    static thread_local std::array<std::int32_t, WF_Catalogue::kKindCount> wfProbability;
    // Seconds added to the life of every water flea built from now on.
    static thread_local std::int32_t rotPurchase;
    // Seconds added to the game scene's spawn interval.
    static thread_local std::int32_t createPurchase;

    // The layer is the game scene's; it outlives the manager.
    explicit WF_Manager(engine::Node* layer);
    WF_Manager(const WF_Manager&) = delete;
    WF_Manager& operator=(const WF_Manager&) = delete;

    void init();
    // A freshly shuffled list of all 30 cells.
    void initMakePos();
    // Takes the last free cell; 0, with a log line, when none is free.
    int getMakePos();
    // Builds a water flea of a kind (an ordinary one for a number that names no kind) on a free
    // cell; the caller stores it.
    WaterFlea getWFData(int kind);

    void createWF();
    void createWF(int kind);
    // Creates the water fleas that would have appeared while the app was away.
    void createWFwithTime(std::int64_t seconds);
    // Rebuilds the tank saved by saveWFsExistance.
    void recreateWFs();

    // The water flea i places from the front (0 is the oldest); nothing when out of range.
    WaterFlea* getMadeWFs(int index);
    void deleteWF(int index);
    void deleteWF(WaterFlea* flea);
    // Whether the pointer names one of this tank's entries; it is compared, never read.
    bool hasWF(const WaterFlea* flea) const;
    // Index from the front of the newest water flea under the point, or -1.
    int getTouchIndex(engine::Vec2 point) const;
    // Replaces rotted water fleas by rotten ones.
    void checkWF_Freshness();
    void saveWFsExistance() const;

    // The spawn weights.
    static void initProbability();
    static void resetProbability();
    static void addProbability(WF_KIND_ID kind, int amount);
    static void renewProbability();
    // Draws a kind from the current weights: kind 0 has the chance (w0 + 1) / (total + 1), any
    // other kind w / (total + 1).
    static WF_KIND_ID drawKind();
    WaterFlea judgeMakeKind();
    static void saveWFsProbability();
    static void makeRandomArray(int* values, int count);

    int getWFCount() const { return static_cast<int>(fleas_.size()); }
    const std::list<WaterFlea>& getWFs() const { return fleas_; }
    const std::list<int>& getFreeCells() const { return freeCells_; }

private:
    void addToTank(WaterFlea flea, int localZOrder);
    void giveCellBack(int cell);
    // The weights saved by saveWFsProbability; 0 for a kind without one.
    static void loadProbability();
    std::list<WaterFlea>::iterator entryAt(int index);

    engine::Node* layer_;
    std::list<WaterFlea> fleas_;
    std::list<int> freeCells_;
};
