#pragma once
// The player's part of the game record: the money balance and a few stored player values.
#include <cstdint>

#include "game/data/QuaternionDataType.h"
#include "game/data/Vector3DataType.h"

class PlayerData {
public:
    int32_t Money = 0;
    Vector3DataType PlayerPosition{0, 0, 0};
    QuaternionDataType PlayerRotation{0, 0, 0, 0};  // all zeros on purpose: the saved form starts that way
    float PlayerSpeed = 3.5f;

    PlayerData() = default;

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Money", s.Money);
        v("PlayerPosition", s.PlayerPosition);
        v("PlayerRotation", s.PlayerRotation);
        v("PlayerSpeed", s.PlayerSpeed);
    }
};
