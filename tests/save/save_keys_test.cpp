/*
 * Checks how save data is named, written and read back through SaveData, and that SaveKeyTable
 * agrees with what is read. Most tests put a raw value into the store of the headless world, call
 * SaveData, then look at the result, the store or the log. The store keeps a type with each value
 * and a read of another type gives the default, so many checks pick a default that tells an absent
 * value from a written one. Tests about lasting values reopen the store between writing and
 * reading.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "save/save_data.h"
#include "save/save_key_table.h"
#include "support/headless_stage.h"

namespace {

TEST(SaveDataKeys, BuildersSpellEveryFamily) {
    // The spellings are written out in full because they are the names under which saves are
    // stored; a changed builder would no longer find older values. Note that getExistanceKey()
    // ends in _EXISTANCE_KEY, which is not the family that clearExistance() zeroes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {SaveData::getRegisterKey(7), "WF7_REGISTER"},
        {SaveData::getRegisterKey(0), "WF0_REGISTER"},
        {SaveData::getRegisterDayKey(60), "WF60_REGISTER_DAY"},
        {SaveData::getRegisterNumKey(12), "WF12_REGISTER_NUM"},
        {SaveData::getProbabilityKey(30), "WF30_PROBABILITY"},
        {SaveData::getExistanceKey(12), "WF12_EXISTANCE_KEY"},
        {SaveData::getExistanceKey(29), "WF29_EXISTANCE_KEY"},
        {SaveData::getRotKey(7), "WF7_ROT"},
        {SaveData::getRotKey(12), "WF12_ROT"},
        {SaveData::getPurchaseKey(3, 2), "Item3_2_PURCHASE"},
        {SaveData::getPurchaseKey(0, 0), "Item0_0_PURCHASE"},
        {SaveData::getItemKey(0), "Item0_ESTABLISH"},
        {SaveData::getItemKey(3), "Item3_ESTABLISH"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Gives these tests a world with its own store, clock and log under a suite name of their own.
class SaveDataStore : public testing_support::HeadlessTest {};

TEST_F(SaveDataStore, ClearExistanceZeroesTheKindFamilyOnly) {
    engine::Store& store = world().store();
    // One value in each of the two similar families for the same number 5: the first must be
    // zeroed, the second must survive.
    store.setInt("WF5_EXISTANCE", 7);
    store.setInt(SaveData::getExistanceKey(5), 3);
    world().clearLog();

    SaveData::clearExistance();

    // The message belongs to the whole clearing and appears once, not once for each kind.
    EXPECT_EQ(world().countLogged("データ消去"), 1);
    for (int n = 0; n < SaveData::kKindCount; ++n) {
        const std::string key = "WF" + std::to_string(n) + "_EXISTANCE";
        // With 99 as default, a 0 proves that the key was written, even for kinds that had no
        // value before.
        EXPECT_EQ(store.getInt(key, 99), 0) << key;
    }
    EXPECT_EQ(store.getInt("WF61_EXISTANCE", 99), 99);
    // The slot family shares a prefix but is a different key.
    EXPECT_EQ(store.getInt(SaveData::getExistanceKey(5)), 3);

    // Counts the keys really present, which catches a kind key written outside the range that the
    // loop above looks at.
    int kindKeys = 0;
    for (const engine::StoredValue& entry : store.entries()) {
        const std::string suffix = "_EXISTANCE";
        // The size test comes first because the subtraction below would wrap around for a key
        // shorter than the suffix. WF5_EXISTANCE_KEY is not counted, as it ends in _KEY.
        if (entry.key.size() > suffix.size() &&
            entry.key.compare(entry.key.size() - suffix.size(), suffix.size(), suffix) == 0) {
            ++kindKeys;
        }
    }
    EXPECT_EQ(kindKeys, SaveData::kKindCount);
}

TEST_F(SaveDataStore, BaitEndTimeIsNowPlusTheEffectTime) {
    // Starts from another kind, so the 0 below must have been written by the call.
    world().store().setInt(SaveKey::kEffectiveBaitKind, 4);

    SaveData::setBaitEndTime(0, 3600);

    EXPECT_EQ(world().store().getInt(SaveKey::kEffectiveBaitKind, -1), 0);
    // The clock has not been moved in this test, so now is still the start time.
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), testing_support::kStartTime + 3600);
}

TEST_F(SaveDataStore, TimesBeyond2038SurviveARestart) {
    // 2100-01-01 and a bait bought in 2040: both beyond what 32 bits hold.
    const std::int64_t year2100 = 4102444800;
    const std::int64_t year2040 = 2208988800;
    SaveData::writeTime(SaveKey::kExitTime, year2100);
    // Covers a key made by a builder as well as the fixed ones; the sum, 4102459200, is also
    // beyond 32 bits.
    SaveData::writeTime(SaveData::getRotKey(29), year2100 + 14400);
    // Moves only the clock: the end time is worked out from it, giving 2208988800 + 7200 =
    // 2208996000.
    world().clock().set(year2040);
    SaveData::setBaitEndTime(0, 7200);

    // Everything below must come from what was saved, not from values held by the open store.
    world().reopenStore();

    EXPECT_EQ(SaveData::readTime(SaveKey::kExitTime), year2100);
    EXPECT_EQ(SaveData::readTime(SaveData::getRotKey(29)), year2100 + 14400);
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), year2040 + 7200);
    // A time that was never written reads as 0.
    EXPECT_EQ(SaveData::readTime(SaveData::getRegisterDayKey(3)), 0);
}

TEST_F(SaveDataStore, TimesReadFromEitherWidthAndAreWrittenAs64Bits) {
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int32_t kTop32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kBottom32 = std::numeric_limits<std::int32_t>::min();
    struct Case {
        // Chooses how the value is stored: true for 64 bits, false for 32.
        bool wide;
        // For 32-bit rows a negative value gains 2^32: -1 reads as 4294967295, and -2147483648
        // reads as 2147483648. A 64-bit value is taken as it is, so there -1 stays -1.
        std::int64_t stored, read;
    };
    // A 32-bit time is the clock cut to its low 32 bits, so a negative one is a time after 2038.
    const Case cases[] = {
        {false, 1773144000, 1773144000},
        {false, 0, 0},
        {false, -1, 4294967295},
        {false, kTop32, kTop32},
        {false, kBottom32, 2147483648},
        {true, 1773144000, 1773144000},
        {true, 0, 0},
        {true, -1, -1},
        {true, kLatest, kLatest},
        {true, kEarliest, kEarliest},
        {true, kTop32, kTop32},
        {true, kBottom32, kBottom32},
    };
    // Fixed and built keys both go through every row, as they must follow the same rule.
    const std::string keys[] = {SaveKey::kExitTime, SaveKey::kBaitEndTime, SaveData::getRegisterDayKey(60),
                                SaveData::getRotKey(29)};
    for (const std::string& key : keys) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << key << (c.wide ? " int64 " : " int ") << c.stored);
            if (c.wide) {
                world().store().setInt64(key, c.stored);
            } else {
                // The cast loses nothing, because each row with wide set to false fits in 32 bits.
                world().store().setInt(key, static_cast<std::int32_t>(c.stored));
            }
            world().reopenStore();
            EXPECT_EQ(SaveData::readTime(key), c.read);

            // Writes back what was read, so a value found in 32 bits is moved to 64 bits under the
            // same key.
            SaveData::writeTime(key, c.read);
            world().reopenStore();
            EXPECT_EQ(world().store().getInt64(key, 7), c.read);
            // The default 7 comes back because the key now holds a 64-bit value: the old 32-bit
            // one is replaced, not kept beside it.
            EXPECT_EQ(world().store().getInt(key, 7), 7);
        }
    }
}

TEST_F(SaveDataStore, BaitEndTimeStopsAtTheLatestTime) {
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    // Only 100 seconds are left before the largest 64-bit value, so adding 7200 would overflow;
    // the end time must stop at the maximum instead of turning negative.
    world().clock().set(kLatest - 100);
    SaveData::setBaitEndTime(0, 7200);
    EXPECT_EQ(SaveData::readTime(SaveKey::kBaitEndTime), kLatest);
}

TEST_F(SaveDataStore, NegativeCatchCountsReadAs0AndStayStored) {
    engine::Store& store = world().store();
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0}, {5, 5}, {-1, 0}, {std::numeric_limits<std::int32_t>::min(), 0},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& [stored, read] : cases) {
        store.setInt(SaveData::getRegisterNumKey(4), stored);
        EXPECT_EQ(SaveData::readCatchCount(4), read) << stored;
        // The limit applies to the reading alone: asking for the count does not mend the stored
        // number.
        EXPECT_EQ(store.getInt(SaveData::getRegisterNumKey(4), 0), stored);
    }
    // Another type reads as absent, as every value of the store does.
    store.setInt64(SaveData::getRegisterNumKey(4), 9);
    // The 9 is stored in 64 bits, and a catch count is read as 32 bits only, unlike the times
    // above.
    EXPECT_EQ(SaveData::readCatchCount(4), 0);
}

TEST_F(SaveDataStore, StoredPicturePathsStayUnderTheAssets) {
    struct Case {
        const char* stored;
        bool kept;
    };
    // A relative path below the assets is kept. One that starts at the root, or climbs out with
    // "..", is replaced by the default, also when the climb comes after a normal folder:
    // Image/../../ goes down one level and up two.
    const Case cases[] = {
        {"Image/Bait/Bait_3.png", true},
        {"/etc/passwd", false},
        {"../../secret.png", false},
        {"Image/../../secret.png", false},
        {"", false},
    };
    for (const Case& c : cases) {
        world().store().setText(SaveKey::kBaitIconPath, c.stored);
        world().clearLog();
        const std::string path =
            SaveData::readPicturePath(SaveKey::kBaitIconPath, SaveKey::kDefaultBaitIconPath);
        EXPECT_EQ(path, c.kept ? c.stored : SaveKey::kDefaultBaitIconPath) << c.stored;
        // Replacing a stored path leaves a log line; keeping one leaves none.
        EXPECT_EQ(world().logLines().empty(), c.kept) << c.stored;
    }
}

TEST_F(SaveDataStore, AbsentPicturePathReadsTheDefaultQuietly) {
    world().clearLog();
    // The default is written out here, so a change to the constant shows up as a failure.
    EXPECT_EQ(SaveData::readPicturePath(SaveKey::kBaitIconPath, SaveKey::kDefaultBaitIconPath),
              "Image/Bait/Bait_1.png");
    // Having no stored path is normal and is not logged, unlike a stored path that is turned down.
    EXPECT_TRUE(world().logLines().empty());
}

// An imported tank is checked against the types the key table says the game reads: each of
// them must really be read, and a key of one type only lists that type.
TEST_F(SaveDataStore, EveryTypeTheKeyTableListsForATimeIsRead) {
    // Small enough for 32 bits, so both types can hold it and must read back as the same number.
    constexpr std::int64_t kTime = 1773144000;
    for (const char* key : {"EXIT_TIME", "BAIT_END_TIME", "WF60_REGISTER_DAY", "WF29_ROT"}) {
        const std::vector<engine::StoredType> types = SaveKeyTable::typesReadOf(key);
        // The order counts too: the 64-bit type is listed first.
        EXPECT_EQ(types, (std::vector<engine::StoredType>{engine::StoredType::Int64, engine::StoredType::Int})) << key;
        for (const engine::StoredType type : types) {
            if (type == engine::StoredType::Int) {
                // Each pass overwrites the same key with the other type, so the reading below
                // cannot lean on the value from the pass before.
                world().store().setInt(key, static_cast<std::int32_t>(kTime));
            } else {
                world().store().setInt64(key, kTime);
            }
            EXPECT_EQ(SaveData::readTime(key), kTime) << key << " as " << engine::storedTypeName(type);
        }
    }
    EXPECT_EQ(SaveKeyTable::typesReadOf("POSSESS_COIN"), std::vector<engine::StoredType>{engine::StoredType::Int});
    EXPECT_EQ(SaveKeyTable::typesReadOf("BAIT_ICON_PATH"), std::vector<engine::StoredType>{engine::StoredType::Text});
    // A key the table does not know gives an empty list: WF29_ROT is listed, WF30_ROT is not.
    EXPECT_TRUE(SaveKeyTable::typesReadOf("WF30_ROT").empty());
}

}  // namespace
