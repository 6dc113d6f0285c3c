#pragma once

#include <cstdint>

namespace engine {
class Store;
}

// The player's coins, as the store keeps them. Earning and the shop's purchases keep the count
// within what the counter can show; a bait pays from the stored count as it is, and the
// confirmations judge from it too, so a count a damaged store left out of range is taken as
// read there.
class Wallet {
public:
    // The most coins the counter shows, and the most that catches and purchases leave.
    static constexpr std::int32_t kMaxCoin = 999999;

    // The wallet of the game's store.
    Wallet();
    explicit Wallet(engine::Store& store) : store_(store) {}

    // The count as stored, even out of range.
    std::int32_t stored() const;
    // What the counter shows of it: never below 0 nor above kMaxCoin.
    std::int32_t shown() const;
    // Adds coins (a negative amount takes them) to the shown count, keeps the sum within 0 and
    // kMaxCoin, stores it and answers it.
    std::int32_t earn(std::int64_t amount);
    // Writes the shown count back, so a count out of range is mended.
    void keepShown();
    // True when the stored count reaches the price.
    bool canPay(std::int32_t price) const;
    // Takes the price from the stored count as it is, if it reaches the price; false, with
    // nothing changed, otherwise.
    bool spendIfEnough(std::int32_t price);

    // What the counter shows of a count.
    static constexpr std::int32_t shownOf(std::int32_t count) {
        return count < 0 ? 0 : (count > kMaxCoin ? kMaxCoin : count);
    }

private:
    engine::Store& store_;
};
