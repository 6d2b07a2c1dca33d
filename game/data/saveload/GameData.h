#pragma once
// The package's demo record, saved and loaded by TestLogic. It shares only its name with the game's
// record; a file holding one is refused when the game asks for its own.
#include <cstdint>
#include <vector>

#include "game/data/saveload/ItemBase.h"
#include "game/data/saveload/PlayerData.h"

namespace VornGames::SaveLoadManager {

class GameData {
public:
    PlayerData Player;
    std::vector<ItemBase> Items;
    int32_t Coins = 0;

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Player", s.Player);
        v("Items", s.Items);
        v("Coins", s.Coins);
    }
};

}  // namespace VornGames::SaveLoadManager
