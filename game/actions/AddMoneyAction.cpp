/*
 * Adds a fixed sum through the money manager; the query needs one to exist, and Apply fetches it
 * again and returns false if it is gone.
 */
#include "game/actions/AddMoneyAction.h"

#include "game/economy/MoneyManager.h"

ActionQuery AddMoneyAction::Query(const ActionArgs& args) const {
    if (!args.empty()) return ActionQuery::No(ActionRefusal::BadArguments, "takes no arguments");
    if (!MoneyManager::instance) return ActionQuery::No(ActionRefusal::NotReady, "no money manager (the restaurant is not open)");
    return ActionQuery::Yes();
}

bool AddMoneyAction::Apply(const ActionArgs&) {
    MoneyManager* money = MoneyManager::instance.get();
    if (!money) return false;
    money->AddMoney(kAddedMoney);
    return true;
}
