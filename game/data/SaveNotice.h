#pragma once
// The HUD's line about the saved game: while saves fail it says that progress is not being saved (the
// log says why), until a save succeeds again; otherwise it shows a notice of the save controller (a
// repaired or restored save) for kNoticeSeconds of real time, then hides. The label and its backplate
// are authored on the HUD canvas; this component sits on an object that stays active.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class SaveNotice : public engine::Behaviour<SaveNotice> {
public:
    engine::SceneObject* Plate = nullptr;  // shown while there is something to say
    engine::Text* NoticeText = nullptr;

    static constexpr float kNoticeSeconds = 6;

    void update() override;

private:
    float shownFor_ = 0;
};
