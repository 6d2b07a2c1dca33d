#pragma once
// Sample player of the package's demo record (unrelated to the game's records).
#include <cstdint>
#include <string>

namespace VornGames::SaveLoadManager {

class PlayerData {
public:
    std::string Name;
    int32_t Level = 1;
    float Health = 100;

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("Name", s.Name);
        v("Level", s.Level);
        v("Health", s.Health);
    }
};

}  // namespace VornGames::SaveLoadManager
