#pragma once

#include <string>

// Fixed keys of the key-value store.
namespace SaveKey {
inline constexpr char kPossessCoin[] = "POSSESS_COIN";
inline constexpr char kExitTime[] = "EXIT_TIME";
inline constexpr char kBaitEndTime[] = "BAIT_END_TIME";
inline constexpr char kEffectiveBaitKind[] = "EFFECTIVE_BAIT_KIND";
}  // namespace SaveKey

// Builders of the numbered keys of the store.
class SaveData {
public:
    static std::string getRegisterKey(int n);
    static std::string getRegisterDayKey(int n);
    static std::string getRegisterNumKey(int n);
    static std::string getProbabilityKey(int n);
    static std::string getExistanceKey(int s);
    static std::string getRotKey(int s);
    static void setBaitEndTime(int kind, int seconds);
    static void clearExistance();
};
