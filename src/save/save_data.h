#pragma once

#include <cstdint>
#include <string>

// Every fixed key of the store. No other file spells a key; the numbered keys come from
// SaveData's builders.
namespace SaveKey {
inline constexpr const char* kPossessCoin = "POSSESS_COIN";
inline constexpr const char* kExitTime = "EXIT_TIME";
inline constexpr const char* kBaitEndTime = "BAIT_END_TIME";
inline constexpr const char* kEffectiveBaitKind = "EFFECTIVE_BAIT_KIND";
inline constexpr const char* kBaitIconPath = "BAIT_ICON_PATH";
inline constexpr const char* kFirstTime = "FIRST_TIME";
inline constexpr const char* kEventMonth = "EVENT_MONTH";
// true while the player has turned the sound off.
inline constexpr const char* kSoundMuted = "SOUND_MUTED";
// The language the player chose, "ja" or "en"; without it the game follows the system's.
inline constexpr const char* kLanguage = "LANGUAGE";

// What "BAIT_ICON_PATH" reads before any bait was applied.
inline constexpr const char* kDefaultBaitIconPath = "Image/Bait/Bait_1.png";
}  // namespace SaveKey

// Builders of the numbered keys and the few writes that touch several keys at once.
// Times are kept as 64-bit integers: read and write them with readTime / writeTime only.
class SaveData {
public:
    SaveData() = delete;

    // Water-flea kinds 0 to 60 (the catalogue checks that it has as many) and tank slots 0 to 29.
    static constexpr int kKindCount = 61;
    static constexpr int kSlotCount = 30;

    // Keys numbered by kind n. Each key is made once and kept, so a save formats no text; the
    // reference stays valid for the life of the program.
    static const std::string& getRegisterKey(int n);
    static const std::string& getRegisterDayKey(int n);
    static const std::string& getRegisterNumKey(int n);
    static const std::string& getProbabilityKey(int n);
    // Keys numbered by tank slot s.
    static const std::string& getExistanceKey(int s);
    static const std::string& getRotKey(int s);
    // The kind-numbered family that clearExistance zeroes, "WF0_EXISTANCE" to "WF60_EXISTANCE".
    static const std::string& getKindExistanceKey(int n);
    // Keys numbered by item family f and item number i.
    static std::string getPurchaseKey(int f, int i);
    static std::string getItemKey(int f);

    // Remembers the bait kind and when the bait stops working: now plus the given seconds, at
    // most the latest time the store can hold.
    static void setBaitEndTime(int kind, int seconds);
    // Zeroes the kind-numbered existence keys "WF0_EXISTANCE" to "WF60_EXISTANCE".
    static void clearExistance();

    // A time under a key (seconds since the epoch); 0 when absent. An older store kept times as
    // 32-bit integers, the clock's value cut to its low 32 bits: such a value reads as the time
    // from 1970 to 2106 that it stood for.
    static std::int64_t readTime(const std::string& key);
    static void writeTime(const std::string& key, std::int64_t time);

    // The catch count of kind n; a negative stored count reads as 0.
    static std::int32_t readCatchCount(int n);

    // A picture path kept as text under a key. Anything that is not a plain path under the
    // assets root (absolute, "..", empty) is logged and replaced by the fallback, so text from
    // the store never steers a file open.
    static std::string readPicturePath(const std::string& key, const std::string& fallback);
};
