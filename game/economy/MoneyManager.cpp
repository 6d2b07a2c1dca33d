#include "game/economy/MoneyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Log.h"
#include "game/data/GlobalVariables.h"
#include "game/economy/MoneyFormat.h"

namespace {

// True when `cash` is at most `balance`, compared exactly. A float comparison would round the balance to
// 24 bits first, so a price of 16777220 would pass a balance of 16777219. Here the price's whole part is
// compared in 64-bit integers and a leftover fraction counts against a price equal to the balance (50.5
// does not pass 50).
bool Covers(int32_t balance, float cash) {
    if (!std::isfinite(cash)) return false;
    const float whole = std::trunc(cash);
    if (whole > 9.0e18f) return false;
    if (whole < -9.0e18f) return true;
    const auto price = static_cast<int64_t>(whole);
    if (price != balance) return price < balance;
    return cash <= whole;
}

}  // namespace

void MoneyManager::awake() { instance = this; }

void MoneyManager::start() {
    if (!GlobalVariables::GameData) {
        engine::Log::error("MoneyManager: no game record to load the balance from; starting at 0");
    } else {
        moneyAmount = GlobalVariables::GameData->Player.Money;
    }
    SetMoneyText();
}

void MoneyManager::AddMoney(int32_t Amount) { SetBalance(static_cast<int64_t>(moneyAmount) + Amount); }

bool MoneyManager::SubMoney(float cash) {
    if (!Covers(moneyAmount, cash)) return false;
    // Covers() guarantees a price no larger than the balance; a negative one (a credit) is limited to a
    // size the 64-bit sum can hold, and the sum then saturates like AddMoney.
    const auto price = static_cast<int64_t>(std::max(std::trunc(cash), -1.0e10f));
    SetBalance(static_cast<int64_t>(moneyAmount) - price);
    return true;
}

bool MoneyManager::HasMoney(float cash) const { return Covers(moneyAmount, cash); }

int32_t MoneyManager::Saturated(double amount) {
    if (std::isnan(amount)) return 0;
    const double lo = std::numeric_limits<int32_t>::min();
    const double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(amount), lo, hi));
}

void MoneyManager::SetBalance(int64_t amount) {
    moneyAmount = static_cast<int32_t>(std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    if (GlobalVariables::GameData) GlobalVariables::GameData->Player.Money = moneyAmount;
    SetMoneyText();
}

void MoneyManager::SetMoneyText() {
    if (engine::Text* label = moneyText.get()) label->setText(MoneyFormat::MoneyLabel(moneyAmount));
}
