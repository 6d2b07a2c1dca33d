#pragma once
// Shows the player's balance on the HUD. The balance itself is the game state's (the record's
// Player.Money, GameState): moneyAmount reads it, and the label is written again whenever it changed.
// AddMoney and SubMoney change it there, for the callers that reach the balance through the manager.
#include <cstdint>
#include <optional>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GameState;

class MoneyManager : public engine::Behaviour<MoneyManager> {
public:
    // The current world's balance, read where it is kept; 0 before there is a record.
    class Balance {
    public:
        operator int32_t() const;
    };

    // The money manager of the running scene (the last one created); reads as none once it is destroyed.
    static inline engine::Ref<MoneyManager> instance;

    engine::Ref<engine::Text> moneyText;  // HUD label, set by the scene builder
    Balance moneyAmount;

    void awake() override;
    void start() override;
    // The label follows the balance, whatever changed it during the frame.
    void lateUpdate() override;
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
    GameState& State() const;
    void SetMoneyText();

    std::optional<int32_t> shown_;  // the balance the label was written for
};
