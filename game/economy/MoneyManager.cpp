/*
 * Puts the game state's balance on a HUD label and hands payments on to that state. Both ways of
 * paying through the manager end in SetMoneyText, which notes the number it wrote, so the check in
 * lateUpdate only rewrites the label after a change made elsewhere.
 */
#include "game/economy/MoneyManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "game/data/GameSession.h"
#include "game/economy/MoneyFormat.h"

MoneyManager::Balance::operator int32_t() const {
    const GameState* state = GameState::Current();
    return state ? state->Money() : 0;
}

void MoneyManager::awake() { instance = this; }

void MoneyManager::start() {
    if (!State().Record) engine::Log::error("MoneyManager: no game record to show the balance of; it shows 0");
    SetMoneyText();
}

void MoneyManager::lateUpdate() {
    if (shown_ != State().Money()) SetMoneyText();
}

GameState& MoneyManager::State() const { return GameSession::Of(sceneObject().scene().world()).State; }

void MoneyManager::AddMoney(int32_t Amount) {
    State().AddMoney(Amount);
    SetMoneyText();
}

bool MoneyManager::SubMoney(float cash) {
    if (!State().SubMoney(cash)) return false;
    SetMoneyText();
    return true;
}

bool MoneyManager::HasMoney(float cash) const { return State().HasMoney(cash); }

int32_t MoneyManager::Saturated(double amount) { return GameState::Saturated(amount); }

void MoneyManager::SetMoneyText() {
    const int32_t balance = State().Money();
    // Noted even when there is no label, so lateUpdate does not come back here every frame for the
    // same balance.
    shown_ = balance;
    if (engine::Text* label = moneyText.get()) label->setText(MoneyFormat::MoneyLabel(balance));
}
