// The HUD's line about the saved game, in the real restaurant scene: shown while saves fail until one
// succeeds, and for a few seconds after a save was repaired or restored.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileSystem.h"
#include "engine/ui/Text.h"
#include "game/data/SaveLoadController.h"
#include "game/data/SaveLoadState.h"
#include "game/data/SaveNotice.h"
#include "tests/game/ui/UiScreensWorld.h"

namespace {

// Null stands for two cases, no SaveNotice in the scene or one without a plate, so a test has to
// rule it out before reading the plate's active state.
engine::SceneObject* NoticePlate(uitest::ScreensWorld& w) {
    SaveNotice* notice = w.world->findObjectOfType<SaveNotice>();
    return notice ? notice->Plate : nullptr;
}

std::string NoticeText(uitest::ScreensWorld& w) {
    SaveNotice* notice = w.world->findObjectOfType<SaveNotice>();
    return notice && notice->NoticeText ? notice->NoticeText->text() : std::string("(no label)");
}

}  // namespace

TEST(SaveNoticeHud, ShownWhileSavesFailUntilOneSucceeds) {
    uitest::ScreensWorld w;
    w.goTo(GameStates::PLAYING);
    ASSERT_NE(NoticePlate(w), nullptr);
    EXPECT_FALSE(NoticePlate(w)->activeInHierarchy()) << "nothing to say";

    engine::fs::setBeforeRenameHook([](const std::string&, std::string* error) {
        *error = "No space left on device";
        return false;
    });
    const bool saved = SaveLoadController::Instance->SaveGameData();
    // The hook is cleared before the result is asserted: a failed ASSERT leaves the test at once,
    // and a hook still set would go on failing renames in later tests.
    engine::fs::setBeforeRenameHook({});
    ASSERT_FALSE(saved);
    w.step(2);
    EXPECT_TRUE(NoticePlate(w)->activeInHierarchy());
    EXPECT_EQ(NoticeText(w), SaveLoadState::kSaveFailingNotice);
    // 1200 frames of 1/60 s are 20 seconds of game time without another successful save, so a
    // notice that merely timed out would be caught here.
    w.step(60 * 20);
    EXPECT_TRUE(NoticePlate(w)->activeInHierarchy()) << "for as long as saves fail";

    ASSERT_TRUE(SaveLoadController::Instance->SaveGameData());
    w.step(2);
    EXPECT_FALSE(NoticePlate(w)->activeInHierarchy());
}

TEST(SaveNoticeHud, ARepairOrRestoreIsToldForAFewSeconds) {
    uitest::ScreensWorld w;
    w.goTo(GameStates::PLAYING);
    w.world->subsystem<SaveLoadState>().ShowNotice(SaveLoadState::kRestoredNotice);
    w.step(2);
    EXPECT_TRUE(NoticePlate(w)->activeInHierarchy());
    EXPECT_EQ(NoticeText(w), SaveLoadState::kRestoredNotice);
    // The cast drops any fraction of a frame, and the two extra frames cover that and the frame in
    // which the plate is hidden.
    w.step(static_cast<int>(SaveNotice::kNoticeSeconds * 60) + 2);
    EXPECT_FALSE(NoticePlate(w)->activeInHierarchy());
    EXPECT_TRUE(w.world->subsystem<SaveLoadState>().notice.empty());
}
