/*
 * Reads and writes the coin count straight through the store and keeps no copy, so wallets over
 * the same store agree.
 */
#include "rules/wallet.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/store.h"
#include "save/save_data.h"

Wallet::Wallet() : Wallet(engine::Engine::get().store()) {}

std::int32_t Wallet::stored() const {
    return store_.getInt(SaveKey::kPossessCoin, 0);
}

std::int32_t Wallet::shown() const {
    return shownOf(stored());
}

std::int32_t Wallet::earn(std::int64_t amount) {
    // Starts from the shown count in 64 bits, so a 32-bit amount cannot overflow before the clamp:
    // 100 coins and -300 give 0, 999990 and 50 give 999999.
    const std::int64_t sum = std::int64_t{shown()} + amount;
    const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, kMaxCoin));
    store_.setInt(SaveKey::kPossessCoin, count);
    return count;
}

void Wallet::keepShown() {
    store_.setInt(SaveKey::kPossessCoin, shown());
}

bool Wallet::canPay(std::int32_t price) const {
    return stored() >= price;
}

bool Wallet::spendIfEnough(std::int32_t price) {
    const std::int32_t count = stored();
    if (count < price) return false;
    // The remainder is not clamped: a stored 2000000 less 1000 leaves 1999000.
    store_.setInt(SaveKey::kPossessCoin, count - price);
    return true;
}
