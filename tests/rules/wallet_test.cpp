/*
 * Checks how coins are earned, spent and mended when the stored count may be any 32-bit number.
 * Earning and keepShown() write a count held between 0 and 999999, while paying works on the
 * stored count without that limit. Each case fills its own MemoryStore, so none depends on
 * another.
 */
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/memory_store.h"
#include "rules/wallet.h"
#include "save/save_data.h"

namespace {

// The ends of the 32-bit range, where careless sums would overflow.
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

}  // namespace

TEST(Wallet, EarningKeepsTheShownCountWithinTheLimit) {
    struct Case {
        std::int32_t stored;
        std::int64_t amount;
        std::int32_t after;
    };
    // A count out of range is taken at the nearer end before the change.
    const Case cases[] = {
        {42, 5, 47},       {999990, 50, 999999}, {1234567, -1, 999998}, {-5, 1, 1},
        {kLowest, 3, 3},   {kHighest, 0, 999999}, {10, -30, 0},         {0, kHighest, 999999},
    };
    // The order of limiting shows in the results: 1234567 - 1 becomes 999999 - 1 = 999998, and -5
    // + 1 becomes 0 + 1 = 1.
    for (const Case& c : cases) {
        engine::MemoryStore store;
        store.setInt(SaveKey::kPossessCoin, c.stored);
        Wallet wallet(store);
        EXPECT_EQ(wallet.shown(), Wallet::shownOf(c.stored)) << c.stored;
        EXPECT_EQ(wallet.earn(c.amount), c.after) << c.stored << " + " << c.amount;
        EXPECT_EQ(store.getInt(SaveKey::kPossessCoin), c.after) << c.stored << " + " << c.amount;
    }
}

TEST(Wallet, PayingJudgesAndTakesFromTheStoredCountAsItIs) {
    struct Case {
        std::int32_t stored, price;
        bool paid;
        std::int32_t after;
    };
    // No limit applies here: 1500000 - 1000 leaves 1499000, and -5 cannot pay even a price of 0.
    const Case cases[] = {
        {100, 100, true, 0},  {99, 100, false, 99},  {1500000, 1000, true, 1499000},
        {-5, 0, false, -5},   {kLowest, 1, false, kLowest}, {0, 0, true, 0},
    };
    for (const Case& c : cases) {
        engine::MemoryStore store;
        store.setInt(SaveKey::kPossessCoin, c.stored);
        Wallet wallet(store);
        // Asked before spending, since paying 100 from 100 leaves 0 and would change the answer.
        EXPECT_EQ(wallet.canPay(c.price), c.paid) << c.stored << " for " << c.price;
        EXPECT_EQ(wallet.spendIfEnough(c.price), c.paid) << c.stored << " for " << c.price;
        // A refused payment must leave the count untouched.
        EXPECT_EQ(wallet.stored(), c.after) << c.stored << " for " << c.price;
    }
}

TEST(Wallet, KeepingTheShownCountMendsAStoredCountOutOfRange) {
    for (const std::int32_t stored : {kLowest, -1, 0, 500, 999999, 1000000, kHighest}) {
        engine::MemoryStore store;
        store.setInt(SaveKey::kPossessCoin, stored);
        // A temporary wallet is enough, because the result lives in the store.
        Wallet(store).keepShown();
        EXPECT_EQ(store.getInt(SaveKey::kPossessCoin), Wallet::shownOf(stored)) << stored;
    }
}
