/*
 * Runs the life of the tank: a kind is drawn from the weights or given, getWFData turns it into a
 * water flea on a free cell, and addToTank stores it and passes its sprite to the layer. Removal
 * goes the other way and returns the cell, so free cells and occupied ones stay in balance. The
 * weights and purchase modifiers are shared by the managers of one thread. Capacity must be
 * checked before a water flea is built, because building already takes a cell.
 */
#include "model/wf_manager.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <utility>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "model/random_draw.h"
#include "model/saturating_add.h"
#include "model/spawn_grid.h"
#include "model/table.h"
#include "save/save_data.h"
#include "save/time_manager.h"

namespace {

constexpr int kNewFleaZOrder = 0;
// Used for every water flea that does not come from the live draw: restored, caught up, rotten or
// asked for by kind.
constexpr int kRestoredFleaZOrder = 50;

}  // namespace

// The default initialiser gives only its first element, 10000, so the weights of kinds 1 to 60
// start at 0.
thread_local std::array<std::int32_t, WF_Catalogue::kKindCount> WF_Manager::wfProbability =
    WF_Manager::kDefaultProbability;
thread_local std::int32_t WF_Manager::rotPurchase = 0;
thread_local std::int32_t WF_Manager::createPurchase = 0;

// Building a manager also resets the weights and purchase modifiers that other managers on this
// thread are using.
WF_Manager::WF_Manager(engine::Node* layer) : layer_(layer) {
    Table::init();
    init();
}

// Leaves the water fleas in place while making all cells free again, so call it only with an empty
// tank.
void WF_Manager::init() {
    initMakePos();
    initProbability();
    rotPurchase = 0;
    createPurchase = 0;
}

void WF_Manager::initMakePos() {
    freeCells_.clear();
    std::array<int, SpawnGrid::kCellCount> cells{};
    std::iota(cells.begin(), cells.end(), 0);
    makeRandomArray(cells.data(), static_cast<int>(cells.size()));
    freeCells_.assign(cells.begin(), cells.end());
}

// The fallback 0 is itself a valid cell, so the caller cannot tell it from a real answer.
int WF_Manager::getMakePos() {
    if (freeCells_.empty()) {
        engine::Log::write("作成位置のリストが空です");
        return 0;
    }
    const int cell = freeCells_.back();
    freeCells_.pop_back();
    return cell;
}

WaterFlea WF_Manager::getWFData(int kind) {
    if (!WF_Catalogue::isKind(kind)) {
        engine::Log::write("作成種類が不明なので通常種を作成");
        kind = WF_KIND_NORMAL;
    }
    const WF_KindRecord& record = WF_Catalogue::getKind(kind);

    WaterFlea flea;
    // The cell leaves the free list here; a result that is never stored in the tank would keep it
    // from being used again.
    const int cell = getMakePos();
    flea.setDropOut();
    flea.setMyPosition(cell);
    flea.init();
    flea.setMyId(record.id);
    flea.setKindData(record);
    flea.setSpriteData();
    if (record.id == WF_KIND_ROT) {
        flea.setDropout(WF_Rot::isDropOut());
        flea.setRotTime(0);
    } else {
        // The sum is widened to 64 bits before adding. With a rotPurchase of 3600 the water flea
        // rots 18000 seconds from now.
        flea.setRotTime(engine::addSeconds(TimeManager::getNowTime(),
                                           std::int64_t{rotPurchase} + WF_Catalogue::kLifeSeconds));
    }
    return flea;
}

void WF_Manager::addToTank(WaterFlea flea, int localZOrder) {
    // Stored before the sprite is taken, so the sprite comes from the entry that stays. A list
    // never moves its entries, which keeps pointers from getMadeWFs valid until that entry is
    // erased.
    fleas_.push_back(std::move(flea));
    std::unique_ptr<engine::Sprite> sprite = fleas_.back().takeUnplacedSprite();
    if (sprite && layer_ != nullptr) layer_->addChild(std::move(sprite), localZOrder);
}

void WF_Manager::createWF() {
    if (getWFCount() >= kCapacity) return;
    addToTank(judgeMakeKind(), kNewFleaZOrder);
}

void WF_Manager::createWF(int kind) {
    if (getWFCount() >= kCapacity) return;
    addToTank(getWFData(kind), kRestoredFleaZOrder);
}

void WF_Manager::createWFwithTime(std::int64_t seconds) {
    const std::int64_t exitTime = SaveData::readTime(SaveKey::kExitTime);
    const std::int64_t baitEndTime = SaveData::readTime(SaveKey::kBaitEndTime);

    // One attempt per full 120 seconds: 119 gives 0, 120 gives 1, 300 gives 2, and 3600 or more
    // gives 30.
    const std::int64_t attempts =
        seconds < kOfflineSpawnSeconds
            ? 0
            : std::min<std::int64_t>((seconds - kOfflineSpawnSeconds) / kOfflineSpawnSeconds + 1, kMaxOfflineSpawns);

    // The stored exit time can be anything; the catch-up's end and its attempts' times stop at the
    // ends of the time range.
    const std::int64_t caughtUpTo = engine::addSeconds(exitTime, seconds);

    // The bait may have ended during the absence, in which case init has already dropped the saved
    // weights; the early attempts still need them.
    loadProbability();

    // Runs from the oldest attempt to the newest. After 300 seconds away they fall 60 and 180
    // seconds after the exit. The loop goes on when the tank is full, so the weights are still
    // reset once the bait is over.
    for (std::int64_t m = attempts; m >= 1; --m) {
        // Once the bait had run out at an attempt's time, only ordinary water fleas come.
        if (baitEndTime < engine::addSeconds(caughtUpTo, -kOfflineSpawnSeconds * m)) resetProbability();
        const WF_KIND_ID kind = drawKind();
        if (getWFCount() < kCapacity) addToTank(getWFData(kind), kRestoredFleaZOrder);
    }
}

void WF_Manager::recreateWFs() {
    const engine::Store& store = engine::Engine::get().store();
    // A slot is a place in the saved list, not a cell; each water flea gets a new cell.
    for (int slot = 0; slot < SpawnGrid::kCellCount; ++slot) {
        int kind = store.getInt(SaveData::getExistanceKey(slot), 0);
        if (kind == -1) continue;
        const std::int64_t rotTime = SaveData::readTime(SaveData::getRotKey(slot));
        if (rotTime >= 1 && TimeManager::getNowTime() >= rotTime) kind = WF_KIND_ROT;
        if (getWFCount() >= kCapacity) continue;
        addToTank(getWFData(kind), kRestoredFleaZOrder);
    }
}

std::list<WaterFlea>::iterator WF_Manager::entryAt(int index) {
    if (index < 0 || index >= getWFCount()) return fleas_.end();
    return std::next(fleas_.begin(), index);
}

WaterFlea* WF_Manager::getMadeWFs(int index) {
    const auto entry = entryAt(index);
    if (entry == fleas_.end()) {
        engine::Log::writef("その番号のミジンコはいません: %d", index);
        return nullptr;
    }
    return &*entry;
}

// The back is handed out next and the front last, so a freed cell is either reused at once or
// after all the others.
void WF_Manager::giveCellBack(int cell) {
    RandomDraw draw;
    if (draw.range(0, 1) == 1) {
        freeCells_.push_back(cell);
    } else {
        freeCells_.push_front(cell);
    }
}

void WF_Manager::deleteWF(int index) {
    const auto entry = entryAt(index);
    if (entry == fleas_.end()) {
        engine::Log::writef("その番号のミジンコはいません: %d", index);
        return;
    }
    giveCellBack(entry->getMyPosition());
    entry->deleteMyself();
    fleas_.erase(entry);
}

void WF_Manager::deleteWF(WaterFlea* flea) {
    // Compares addresses only, so a pointer to an erased water flea is not read.
    const auto entry = std::find_if(fleas_.begin(), fleas_.end(),
                                    [flea](const WaterFlea& held) { return &held == flea; });
    if (entry == fleas_.end()) {
        engine::Log::write("リストにないミジンコを削除");
        return;
    }
    giveCellBack(entry->getMyPosition());
    fleas_.erase(entry);
}

bool WF_Manager::hasWF(const WaterFlea* flea) const {
    return std::any_of(fleas_.begin(), fleas_.end(), [flea](const WaterFlea& held) { return &held == flea; });
}

int WF_Manager::getTouchIndex(engine::Vec2 point) const {
    int index = getWFCount() - 1;
    // Walks from the newest to the oldest, with index counting down in step.
    for (auto entry = fleas_.rbegin(); entry != fleas_.rend(); ++entry, --index) {
        if (entry->spriteTapped(point)) return index;
    }
    return -1;
}

void WF_Manager::checkWF_Freshness() {
    for (auto entry = fleas_.begin(); entry != fleas_.end();) {
        if (!entry->isRotted(TimeManager::getNowTime())) {
            ++entry;
            continue;
        }
        entry->removeSprite();
        giveCellBack(entry->getMyPosition());
        // Erasing first frees the cell and the place that the replacement needs. It is appended at
        // the end, so this same walk reaches it later.
        entry = fleas_.erase(entry);
        // A rotten water flea never rots, so the walk has nothing to do with it.
        addToTank(getWFData(WF_KIND_ROT), kRestoredFleaZOrder);
    }
}

void WF_Manager::saveWFsExistance() const {
    engine::Store& store = engine::Engine::get().store();
    const engine::StoreBatch batch(store);
    int slot = 0;
    for (const WaterFlea& flea : fleas_) flea.saveMyExistance(slot++);
    engine::Log::writef("%d匹分の存在を保存", slot);
    // Overwrites what a fuller tank saved earlier, which would otherwise come back on loading.
    for (; slot < SpawnGrid::kCellCount; ++slot) store.setInt(SaveData::getExistanceKey(slot), -1);
}

void WF_Manager::initProbability() {
    if (SaveData::readTime(SaveKey::kBaitEndTime) > TimeManager::getNowTime()) {
        engine::Log::write("セーブデータの出現率に設定します");
        loadProbability();
    } else {
        resetProbability();
    }
}

void WF_Manager::loadProbability() {
    const engine::Store& store = engine::Engine::get().store();
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        wfProbability[static_cast<std::size_t>(kind)] = store.getInt(SaveData::getProbabilityKey(kind), 0);
    }
}

void WF_Manager::resetProbability() { wfProbability = kDefaultProbability; }

void WF_Manager::addProbability(WF_KIND_ID kind, int amount) {
    if (!WF_Catalogue::isKind(kind)) {
        engine::Log::writef("出現率を変える種類が不明です: %d", static_cast<int>(kind));
        return;
    }
    std::int32_t& weight = wfProbability[static_cast<std::size_t>(kind)];
    weight = saturatingAdd(weight, amount);
}

void WF_Manager::renewProbability() {
    // Adds to the current weights, so repeated calls accumulate.
    for (std::size_t kind = 0; kind < wfProbability.size(); ++kind) {
        wfProbability[kind] = saturatingAdd(wfProbability[kind], Table::table[kind]);
    }
}

WF_KIND_ID WF_Manager::drawKind() {
    // Summed in 64 bits: 61 weights of up to 2^31 - 1 each cannot overflow it.
    std::int64_t total = 0;
    for (const std::int32_t weight : wfProbability) total += weight;
    RandomDraw draw;
    std::int64_t remaining = draw.range(std::int64_t{0}, std::max<std::int64_t>(total, 0));
    // With weights 10000 and 500, a draw of 10000 gives kind 0 and 10001 leaves 1, which kind 1
    // uses up. A weight of 0 leaves the remainder positive and is passed over.
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        remaining -= wfProbability[static_cast<std::size_t>(kind)];
        if (remaining <= 0) return static_cast<WF_KIND_ID>(kind);
    }
    // Reached only when negative weights make the total negative.
    return WF_KIND_NORMAL;
}

WaterFlea WF_Manager::judgeMakeKind() { return getWFData(drawKind()); }

void WF_Manager::saveWFsProbability() {
    engine::Store& store = engine::Engine::get().store();
    const engine::StoreBatch batch(store);
    engine::Log::write("出現率セーブ");
    for (int kind = 0; kind < WF_Catalogue::kKindCount; ++kind) {
        store.setInt(SaveData::getProbabilityKey(kind), wfProbability[static_cast<std::size_t>(kind)]);
    }
}

void WF_Manager::makeRandomArray(int* values, int count) {
    if (values == nullptr) return;
    for (int i = 0; i < count; ++i) {
        RandomDraw draw;
        // Swapping keeps every value exactly once, so no cell is listed twice.
        std::swap(values[i], values[draw.range(0, count - 1)]);
    }
}
