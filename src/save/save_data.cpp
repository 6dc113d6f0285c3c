#include "save/save_data.h"

#include <string>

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
// formatted print: saving a tank makes a hundred of them.
std::string waterFleaKey(int number, const char* suffix) {
    std::string key = "WF";
    key += std::to_string(number);
    key += suffix;
    return key;
}

}  // namespace

std::string SaveData::getRegisterKey(int n) {
    return waterFleaKey(n, "_REGISTER");
}

std::string SaveData::getRegisterDayKey(int n) {
    return waterFleaKey(n, "_REGISTER_DAY");
}

std::string SaveData::getRegisterNumKey(int n) {
    return waterFleaKey(n, "_REGISTER_NUM");
}

std::string SaveData::getProbabilityKey(int n) {
    return waterFleaKey(n, "_PROBABILITY");
}

std::string SaveData::getExistanceKey(int s) {
    return waterFleaKey(s, "_EXISTANCE_KEY");
}

std::string SaveData::getRotKey(int s) {
    return waterFleaKey(s, "_ROT");
}

std::string SaveData::getPurchaseKey(int f, int i) {
    return engine::formatText("Item%d_%d_PURCHASE", f, i);
}

std::string SaveData::getItemKey(int f) {
    return engine::formatText("Item%d_ESTABLISH", f);
}

void SaveData::setBaitEndTime(int kind, int seconds) {
    store().setInt(SaveKey::kEffectiveBaitKind, kind);
    writeTime(SaveKey::kBaitEndTime, engine::addSeconds(TimeManager::getNowTime(), seconds));
}

void SaveData::clearExistance() {
    engine::Log::write("データ消去");
    engine::StoreBatch batch(store());
    for (int n = 0; n < kKindCount; ++n) {
        // The kind-numbered family has no "_KEY" suffix and is not the slot family.
        store().setInt(waterFleaKey(n, "_EXISTANCE"), 0);
    }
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
