#pragma once

#include <algorithm>
#include <cstdint>

// The coin count the screens keep: never below 0 nor above what the counter can show.
namespace Coins {

inline constexpr std::int32_t kMaxCoin = 999999;

// What the counter shows of a stored count.
constexpr std::int32_t shown(std::int32_t stored) { return std::clamp(stored, 0, kMaxCoin); }

// The count after a change (a catch's price, or minus a cost), from a count that a damaged store
// may have left negative.
constexpr std::int32_t add(std::int32_t held, std::int64_t change) {
    const std::int64_t sum = std::int64_t{std::max(held, 0)} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxCoin));
}

}  // namespace Coins
