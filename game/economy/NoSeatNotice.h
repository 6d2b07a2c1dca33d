#pragma once
// A short notice on the HUD when customers give up in the line because no chair is free: "A customer
// left: no free table" (or how many left while it shows), for a few seconds of real time after the last
// one, so a player sees what buying tables would bring.
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class NoSeatNotice : public engine::Behaviour<NoSeatNotice> {
public:
    static constexpr float kShowSeconds = 4;

    engine::Ref<engine::SceneObject> Plate;
    engine::Ref<engine::Text> NoticeText;

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override {
        map.remap(Plate);
        map.remap(NoticeText);
    }

    // "A customer left: no free table", "3 customers left: no free table".
    static std::string Line(int left);

    int shownCount() const { return left_; }

private:
    int left_ = 0;          // customers who left while the notice shows
    float shownFor_ = 0;    // real seconds since the last of them
};
