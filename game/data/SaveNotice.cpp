/*
 * Picks the one line the HUD shows each frame: a failed save comes first, then a pending notice.
 * The notice's clock stands still while saves fail, so its remaining time is still shown
 * afterwards.
 */
#include "game/data/SaveNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/data/SaveLoadState.h"

void SaveNotice::update() {
    SaveLoadState& state = engine::World::current().subsystem<SaveLoadState>();
    std::string line;
    if (!state.saveError.empty()) {
        line = SaveLoadState::kSaveFailingNotice;
    } else if (!state.notice.empty()) {
        shownFor_ += engine::Time::unscaledDeltaTime();
        if (shownFor_ >= kNoticeSeconds) {
            state.notice.clear();
            shownFor_ = 0;
        } else {
            line = state.notice;
        }
    }
    // An empty line only hides the plate; the label keeps its last text.
    if (NoticeText && NoticeText->text() != line && !line.empty()) NoticeText->setText(line);
    if (Plate && Plate->activeSelf() != !line.empty()) Plate->setActive(!line.empty());
}
