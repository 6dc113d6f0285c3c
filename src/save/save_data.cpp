#include "save/save_data.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "save/time_manager.h"

namespace {

std::string numberedKey(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

}  // namespace

std::string SaveData::getRegisterKey(int n) { return numberedKey("WF", n, "_REGISTER"); }
std::string SaveData::getRegisterDayKey(int n) { return numberedKey("WF", n, "_REGISTER_DAY"); }
std::string SaveData::getRegisterNumKey(int n) { return numberedKey("WF", n, "_REGISTER_NUM"); }
std::string SaveData::getProbabilityKey(int n) { return numberedKey("WF", n, "_PROBABILITY"); }
std::string SaveData::getExistanceKey(int s) { return numberedKey("WF", s, "_EXISTANCE_KEY"); }
std::string SaveData::getRotKey(int s) { return numberedKey("WF", s, "_ROT"); }

void SaveData::setBaitEndTime(int kind, int seconds) {
    engine::Store& store = engine::Engine::get().store();
    store.setInt(SaveKey::kEffectiveBaitKind, kind);
    store.setInt64(SaveKey::kBaitEndTime, TimeManager::getNowTime() + seconds);
}

void SaveData::clearExistance() {
    engine::Log::write("データ消去");
    engine::Store& store = engine::Engine::get().store();
    for (int n = 0; n <= 60; ++n) {
        store.setInt(numberedKey("WF", n, "_EXISTANCE"), 0);
    }
}
