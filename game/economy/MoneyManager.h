#pragma once
// Holds the player's balance while the restaurant runs, shows it on the HUD and mirrors every change into
// the game record's Player.Money, which is what gets saved.
#include <cstdint>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MoneyManager : public engine::Behaviour<MoneyManager> {
public:
    // The money manager of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<MoneyManager> instance;

    engine::Ref<engine::Text> moneyText;  // HUD label, set by the scene builder
    int32_t moneyAmount = 0;

    void awake() override;
    // Loads the balance from the record on the first frame.
    void start() override;
    void remapRefs(const engine::CloneMap& map) override { map.remap(moneyText); }

    // Adds to the balance; a sum past the 32-bit range stops at its end instead of wrapping.
    void AddMoney(int32_t Amount);
    // Takes a price, its fraction dropped, if the balance covers the full price; returns whether it paid.
    // A refused price changes nothing.
    bool SubMoney(float cash);
    // True when the balance covers `cash`.
    bool HasMoney(float cash) const;

    // An amount of money as the balance holds it: the fraction dropped, and past the 32-bit range the
    // nearest end of it; NaN is 0.
    static int32_t Saturated(double amount);

private:
    void SetBalance(int64_t amount);
    void SetMoneyText();
};
