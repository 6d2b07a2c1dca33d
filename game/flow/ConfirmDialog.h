#pragma once
// The question that stands between a player and something that cannot be undone (starting the level
// again, resetting all progress): a card over the dimmed screen with the question, what will be lost, and
// two buttons. Cancel is the default: it holds the keys' first focus, and Escape (EscapeKeyController) or
// a tap on the dimmed screen answer Cancel too. Nothing happens until Confirm is chosen.
//
// One dialog serves a scene, built the first time a question is asked (Builder, which the scene's content
// wires; without it, Ask answers Cancel and logs why):
//
//   ConfirmDialog::Ask(world, {"Start this level again?", "Your restaurant and money will be reset.",
//                              "Start again"}, [] { ...dispatch the action... });
#include <functional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class World;
}

class ConfirmDialog : public engine::Behaviour<ConfirmDialog> {
public:
    struct Question {
        std::string question;      // "Start this level again?"
        std::string detail;        // what is lost
        std::string confirmLabel;  // the button that does it ("Start again")
    };

    // The open dialog's parts, wired by the builder. `Panel` is what shows and hides.
    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Text> QuestionText;
    engine::Ref<engine::Text> DetailText;
    engine::Ref<engine::Text> ConfirmLabel;
    engine::Ref<engine::Button> ConfirmButton;
    engine::Ref<engine::Button> CancelButton;

    // Makes the dialog of a scene (parts wired, bound to OnConfirmClicked and OnCancelClicked, hidden).
    static inline std::function<ConfirmDialog*(engine::World&)> Builder;

    // Shows `question`; `onConfirm` runs once if the player confirms. Returns false (and runs nothing)
    // when the scene has no dialog.
    static bool Ask(engine::World& world, const Question& question, std::function<void()> onConfirm);
    // The scene's dialog if it was built, else none.
    static ConfirmDialog* Find(engine::World& world);

    bool IsOpen() const;
    // What the open dialog asks ("" when closed).
    std::string OpenQuestion() const;
    void OnConfirmClicked();
    void OnCancelClicked();

    void awake() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

private:
    static inline engine::Ref<ConfirmDialog> instance_;
    std::function<void()> onConfirm_;
};
