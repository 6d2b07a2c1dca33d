/*
 * Runs one yes-or-no question at a time for the scene. Ask takes the dialog that awake registered
 * in instance_, or has Builder make one, fills in its texts, stores the callback and shows the
 * panel. The two click handlers end the question by emptying onConfirm_ and hiding the panel, and
 * the confirm handler then runs what was stored.
 */
#include "game/flow/ConfirmDialog.h"

#include <utility>

#include "engine/io/Log.h"
#include "engine/core/World.h"

void ConfirmDialog::awake() { instance_ = this; }

void ConfirmDialog::onDestroy() {
    // A dialog that woke later may have taken over instance_; the check keeps this one's end from
    // unregistering it.
    if (instance_.get() == this) instance_.reset();
}

void ConfirmDialog::remapRefs(const engine::CloneMap& map) {
    map.remap(Panel);
    map.remap(QuestionText);
    map.remap(DetailText);
    map.remap(ConfirmLabel);
    map.remap(ConfirmButton);
    map.remap(CancelButton);
}

ConfirmDialog* ConfirmDialog::Find(engine::World&) { return instance_.get(); }

bool ConfirmDialog::Ask(engine::World& world, const Question& question, std::function<void()> onConfirm) {
    ConfirmDialog* dialog = Find(world);
    if (!dialog && Builder) dialog = Builder(world);
    if (!dialog) {
        engine::Log::warning("ConfirmDialog: the scene has no dialog; \"" + question.question + "\" is answered Cancel");
        return false;
    }
    if (engine::Text* t = dialog->QuestionText.get()) t->setText(question.question);
    if (engine::Text* t = dialog->DetailText.get()) t->setText(question.detail);
    if (engine::Text* t = dialog->ConfirmLabel.get()) t->setText(question.confirmLabel);
    // Asking again while a question is open replaces its callback, so the earlier one never runs.
    dialog->onConfirm_ = std::move(onConfirm);
    if (engine::SceneObject* panel = dialog->Panel.get()) panel->setActive(true);
    return true;
}

bool ConfirmDialog::IsOpen() const {
    const engine::SceneObject* panel = Panel.get();
    return panel && panel->activeInHierarchy();
}

std::string ConfirmDialog::OpenQuestion() const {
    const engine::Text* t = QuestionText.get();
    return IsOpen() && t ? t->text() : std::string();
}

void ConfirmDialog::OnConfirmClicked() {
    // Hiding the panel makes IsOpen false, so a second click cannot confirm twice.
    if (!IsOpen()) return;
    // Closed first: what the answer does may load another scene or ask again.
    std::function<void()> confirmed = std::move(onConfirm_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onConfirm_ = nullptr;
    if (engine::SceneObject* panel = Panel.get()) panel->setActive(false);
    if (confirmed) confirmed();
}

void ConfirmDialog::OnCancelClicked() {
    onConfirm_ = nullptr;
    if (engine::SceneObject* panel = Panel.get()) panel->setActive(false);
}
