#pragma once
// Sample inventory entry of the package's demo record (unrelated to the game's records).
#include <cstdint>
#include <string>

namespace VornGames::SaveLoadManager {

class ItemBase {
public:
    std::string Name;
    int32_t Amount = 0;

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Name", s.Name);
        v("Amount", s.Amount);
    }
};

}  // namespace VornGames::SaveLoadManager
