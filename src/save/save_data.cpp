#include "save/save_data.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"
#include "save/time_manager.h"

namespace {

engine::Store& store() {
    return engine::Engine::get().store();
}

// "WF" + number + suffix, the shape of every kind- and slot-numbered key. Made without a
// formatted print, and only once for each key (see NumberedKeys).
std::string waterFleaKey(int number, const char* suffix) {
    std::string key = "WF";
    key += std::to_string(number);
    key += suffix;
    return key;
}

// The keys of one numbered family, made once: those of the numbers the game uses up front, any
// other number (a tool reading an odd store, say) the first time it is asked for.
class NumberedKeys {
public:
    NumberedKeys(const char* suffix, int count) : suffix_(suffix) {
        keys_.reserve(static_cast<std::size_t>(count));
        for (int number = 0; number < count; ++number) keys_.push_back(waterFleaKey(number, suffix));
    }

    const std::string& of(int number) {
        if (number >= 0 && static_cast<std::size_t>(number) < keys_.size()) {
            return keys_[static_cast<std::size_t>(number)];
        }
        const auto found = others_.find(number);
        if (found != others_.end()) return found->second;
        return others_.emplace(number, waterFleaKey(number, suffix_)).first->second;
    }

private:
    const char* suffix_;
    std::vector<std::string> keys_;
    std::map<int, std::string> others_;
};

// The shop's item families, and the items of each.
constexpr int kItemFamilies = 4;
constexpr int kItemsPerFamily = 4;

std::string purchaseKeyText(int family, int item) {
    return engine::formatText("Item%d_%d_PURCHASE", family, item);
}

std::string itemKeyText(int family) {
    return engine::formatText("Item%d_ESTABLISH", family);
}

}  // namespace

const std::string& SaveData::getRegisterKey(int n) {
    static NumberedKeys keys("_REGISTER", kKindCount);
    return keys.of(n);
}

const std::string& SaveData::getRegisterDayKey(int n) {
    static NumberedKeys keys("_REGISTER_DAY", kKindCount);
    return keys.of(n);
}

const std::string& SaveData::getRegisterNumKey(int n) {
    static NumberedKeys keys("_REGISTER_NUM", kKindCount);
    return keys.of(n);
}

const std::string& SaveData::getProbabilityKey(int n) {
    static NumberedKeys keys("_PROBABILITY", kKindCount);
    return keys.of(n);
}

const std::string& SaveData::getExistanceKey(int s) {
    static NumberedKeys keys("_EXISTANCE_KEY", kSlotCount);
    return keys.of(s);
}

const std::string& SaveData::getRotKey(int s) {
    static NumberedKeys keys("_ROT", kSlotCount);
    return keys.of(s);
}

const std::string& SaveData::getKindExistanceKey(int n) {
    // No "_KEY" suffix: this is not the slot family.
    static NumberedKeys keys("_EXISTANCE", kKindCount);
    return keys.of(n);
}

// The item keys of the shop's four families of four items are made once: the tank reads them
// at every minute tick. Other numbers are printed when asked for.
std::string SaveData::getPurchaseKey(int f, int i) {
    static const auto keys = [] {
        std::array<std::array<std::string, kItemsPerFamily>, kItemFamilies> made;
        for (std::size_t family = 0; family < made.size(); ++family) {
            for (std::size_t item = 0; item < made[family].size(); ++item) {
                made[family][item] = purchaseKeyText(static_cast<int>(family), static_cast<int>(item));
            }
        }
        return made;
    }();
    if (f < 0 || f >= kItemFamilies || i < 0 || i >= kItemsPerFamily) return purchaseKeyText(f, i);
    return keys[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)];
}

std::string SaveData::getItemKey(int f) {
    static const auto keys = [] {
        std::array<std::string, kItemFamilies> made;
        for (std::size_t family = 0; family < made.size(); ++family) made[family] = itemKeyText(static_cast<int>(family));
        return made;
    }();
    if (f < 0 || f >= kItemFamilies) return itemKeyText(f);
    return keys[static_cast<std::size_t>(f)];
}

void SaveData::setBaitEndTime(int kind, int seconds) {
    store().setInt(SaveKey::kEffectiveBaitKind, kind);
    writeTime(SaveKey::kBaitEndTime, engine::addSeconds(TimeManager::getNowTime(), seconds));
}

void SaveData::clearExistance() {
    engine::Log::write("データ消去");
    engine::StoreBatch batch(store());
    for (int n = 0; n < kKindCount; ++n) store().setInt(getKindExistanceKey(n), 0);
}

std::int64_t SaveData::readTime(const std::string& key) {
    const std::int64_t time = store().getInt64(key, 0);
    if (time != 0) return time;
    // A 64-bit 0 reads 0 again here, since an integer read of a 64-bit key gives the fallback.
    const std::int32_t older = store().getInt(key, 0);
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(older));
}

void SaveData::writeTime(const std::string& key, std::int64_t time) {
    store().setInt64(key, time);
}

std::int32_t SaveData::readCatchCount(int n) {
    const std::int32_t count = store().getInt(getRegisterNumKey(n), 0);
    return count < 0 ? 0 : count;
}

std::string SaveData::readPicturePath(const std::string& key, const std::string& fallback) {
    const std::string path = store().getText(key, fallback);
    if (engine::isPlainAssetPath(path)) return path;
    engine::Log::writef("保存された画像パスを使わない: %s", key.c_str());
    return fallback;
}
