#include "content/ui/DialogBuilder.h"

#include "content/ui/UiBuilder.h"
#include "content/ui/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Text.h"
#include "game/flow/ButtonBinding.h"
#include "game/flow/ConfirmDialog.h"

namespace content {

// Over the player's settings (30) and the tuning panel (10): a question asked from either is answered
// on top.
constexpr int kDialogSortOrder = 40;

ConfirmDialog* BuildConfirmDialog(engine::World& world) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& canvas = MakeCanvas(world, "ConfirmCanvas", kDialogSortOrder);
    auto& dialog = canvas.addComponent<ConfirmDialog>();
    engine::SceneObject& panel = MakePanel(canvas.transform(), "ConfirmPanel");
    // A tap beside the card is a Cancel, as on a phone's own dialogs.
    engine::Image& scrim = MakeScrim(panel.transform(), "ConfirmScrim");
    engine::Button& backdrop = scrim.sceneObject().addComponent<engine::Button>();
    backdrop.keyboardNavigable = false;
    BindButton(backdrop, dialog, &ConfirmDialog::OnCancelClicked);
    engine::Transform& card = MakeCard(panel.transform(), "ConfirmCard", {0.5f, 0.5f}, {900, 640}, {0, 0}).transform();
    dialog.QuestionText = &MakeText(card, "ConfirmQuestionText", "", {0.5f, 1}, {820, 130}, {0, -60}, 64, kit.onCard, true);
    dialog.DetailText = &MakeText(card, "ConfirmDetailText", "", {0.5f, 1}, {820, 170}, {0, -210}, 44, kit.onCard);
    // Both answers are large targets; Cancel on the right, where the thumb of most players rests.
    engine::Button& confirm =
        MakeButton(card, "ConfirmYesButton", "", {0.5f, 0}, {380, 192}, {-205, 56}, ButtonStyle::Danger);
    engine::Button& cancel =
        MakeButton(card, "ConfirmCancelButton", "Cancel", {0.5f, 0}, {380, 192}, {205, 56}, ButtonStyle::Primary);
    dialog.ConfirmLabel = confirm.sceneObject().findChild("ConfirmYesButtonText")->getComponent<engine::Text>();
    dialog.ConfirmButton = &confirm;
    dialog.CancelButton = &cancel;
    BindButton(confirm, dialog, &ConfirmDialog::OnConfirmClicked);
    BindButton(cancel, dialog, &ConfirmDialog::OnCancelClicked);
    panel.addComponent<engine::KeyboardNavigation>().firstFocus = &cancel;
    dialog.Panel = &panel;
    panel.setActive(false);
    return &dialog;
}

}  // namespace content
