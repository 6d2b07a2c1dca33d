/*
 * Connects the settings controls to player actions in one direction and to the stored values in
 * the other. A changed control runs its bound listener, which sends an action through Act; Refresh
 * then reads the stored values back into the controls, each frame while the panel shows. Refresh
 * writes without notifying, which keeps the two directions from feeding each other. One static
 * reference, set in awake, is how Open and IsOpenIn reach the screen.
 */
#include "game/flow/PlayerSettingsScreen.h"

#include <cmath>

#include "engine/io/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLook.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GlobalVariables.h"
#include "game/data/PlayerSettings.h"
#include "game/flow/ConfirmDialog.h"
#include "game/data/QualityPreference.h"

namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }

// A refused action leaves only a warning here. The control does not stay wrong for long: the next
// Refresh puts it back to the stored value.
void Act(const char* name, const ActionArgs& args) {
    const ActionQuery r = ActionDispatcher::Current().Execute(name, args);
    if (!r.ok()) engine::Log::warning(std::string("Settings: ") + name + " refused: " + r.text);
}

// Rounds to the nearest whole number where a plain cast would cut: 79.6 gives "80%", not "79%".
std::string Percent(float value) { return std::to_string(static_cast<int>(std::lround(value))) + "%"; }

}  // namespace

std::string PlayerSettingsScreen::ResetQuestion() { return "Reset all progress?"; }

std::string PlayerSettingsScreen::ResetDetail() {
    return "Your restaurant, money, upgrades, level and tutorial will be lost for good. Your settings stay.";
}

void PlayerSettingsScreen::awake() { instance_ = this; }

void PlayerSettingsScreen::onDestroy() {
    // Clears the reference only while it still points here. If a newer screen has registered
    // itself in awake, destroying the older one must not unregister it.
    if (instance_.get() == this) instance_.reset();
}

void PlayerSettingsScreen::remapRefs(const engine::CloneMap& map) {
    map.remap(Panel);
    // The list holds addresses, so the remapping changes the members themselves and not copies of
    // them.
    for (auto* t : {&SoundToggle, &MusicToggle, &VibrationToggle, &ColourBlindToggle, &FullScreenToggle}) map.remap(*t);
    map.remap(FullScreenText);
    map.remap(EffectVolumeSlider);
    map.remap(MusicVolumeSlider);
    map.remap(EffectVolumeText);
    map.remap(MusicVolumeText);
    map.remapAll(QualityButtons);
    map.remapAll(UiScaleButtons);
    map.remap(ResetButton);
    map.remap(CloseButton);
    map.remap(VibrationOnIcon);
    map.remap(VibrationOffIcon);
}

// The lookup goes by the static reference alone, so the answer does not depend on the world passed
// in.
PlayerSettingsScreen* PlayerSettingsScreen::Find(engine::World&) { return instance_.get(); }

bool PlayerSettingsScreen::IsOpenIn(engine::World& world) {
    const PlayerSettingsScreen* screen = Find(world);
    return screen && screen->IsOpen();
}

bool PlayerSettingsScreen::Open(engine::World& world) {
    PlayerSettingsScreen* screen = Find(world);
    // The builder runs only when no screen is registered. An unwired builder and one that returns
    // null end the same way, in the warning and false below.
    if (!screen && Builder) screen = Builder(world);
    if (!screen) {
        engine::Log::warning("PlayerSettingsScreen: the scene has no settings screen");
        return false;
    }
    // Refreshed before it is shown, because update leaves a closed screen alone and its controls
    // may hold old values.
    screen->Refresh();
    if (engine::SceneObject* panel = screen->Panel.get()) panel->setActive(true);
    return true;
}

bool PlayerSettingsScreen::IsOpen() const {
    const engine::SceneObject* panel = Panel.get();
    // Asks for the whole hierarchy, so a panel that is active itself but sits under a hidden
    // parent counts as closed and is not refreshed.
    return panel && panel->activeInHierarchy();
}

void PlayerSettingsScreen::Close() {
    if (engine::SceneObject* panel = Panel.get()) panel->setActive(false);
}

void PlayerSettingsScreen::Bind() {
    // A control that is not wired is skipped, so a screen with fewer parts still binds the rest.
    const auto onToggle = [this](engine::Ref<engine::Toggle>& toggle, std::function<void(bool)> act) {
        if (engine::Toggle* t = toggle.get()) t->onValueChanged.add(std::move(act), this);
    };
    // Sound and vibration have actions of their own that take just the state; the other toggles
    // share set-setting, which needs the setting's name first.
    onToggle(SoundToggle, [](bool on) { Act(ActionWords::kToggleSound, {OnOff(on)}); });
    onToggle(VibrationToggle, [](bool on) { Act(ActionWords::kToggleVibration, {OnOff(on)}); });
    onToggle(MusicToggle, [](bool on) { Act(ActionWords::kSetSetting, {"music", OnOff(on)}); });
    onToggle(ColourBlindToggle,
             [](bool on) { Act(ActionWords::kSetSetting, {"colour-blind", OnOff(on)}); });
    onToggle(FullScreenToggle,
             [](bool on) { Act(ActionWords::kSetSetting, {"full-screen", OnOff(on)}); });
    const auto onSlider = [this](engine::Ref<engine::Slider>& slider, const char* setting) {
        if (engine::Slider* s = slider.get())
            s->onValueChanged.add(
                [setting](float percent) {
                    // The slider counts in percent and the setting in fractions: 35 on the slider
                    // is sent as 0.35, and Refresh multiplies by 100 on the way back.
                    Act(ActionWords::kSetSetting, {setting, ActionWords::Number(percent / 100.0f)});
                },
                this);
    };
    onSlider(EffectVolumeSlider, "effect-volume");
    onSlider(MusicVolumeSlider, "music-volume");
    // Button and choice are paired by position, and the loop stops at the shorter of the two, so a
    // surplus button stays unbound. The choice is captured by value, since the loop is long over
    // when the click comes.
    for (std::size_t i = 0; i < QualityButtons.size() && i < std::size(kQualityChoices); ++i)
        if (engine::Button* b = QualityButtons[i].get())
            b->onClick.add(
                [q = kQualityChoices[i]] {
                    Act(ActionWords::kSetSetting, {"quality", PlayerSettings::QualityName(q)});
                },
                this);
    // Paired by position as well: the third button sends 1.25. Changing the order of the choices
    // without the buttons would make a button send another's value.
    for (std::size_t i = 0; i < UiScaleButtons.size() && i < std::size(kUiScaleChoices); ++i)
        if (engine::Button* b = UiScaleButtons[i].get())
            b->onClick.add(
                [s = kUiScaleChoices[i]] {
                    Act(ActionWords::kSetSetting, {"ui-scale", ActionWords::Number(s)});
                },
                this);
    // The two click handlers look the screen up through this reference when they run, and do
    // nothing if it has been destroyed.
    engine::Ref<PlayerSettingsScreen> self(this);
    if (engine::Button* b = ResetButton.get())
        b->onClick.add([self] { if (PlayerSettingsScreen* s = self.get()) s->OnResetProgressClicked(); }, this);
    if (engine::Button* b = CloseButton.get())
        b->onClick.add([self] { if (PlayerSettingsScreen* s = self.get()) s->Close(); }, this);
}

void PlayerSettingsScreen::OnResetProgressClicked() {
    engine::World& world = sceneObject().scene().world();
    // The answer comes in a later frame at the player's pace, so the callback holds a reference
    // and not a bare pointer.
    engine::Ref<PlayerSettingsScreen> self(this);
    ConfirmDialog::Ask(world, {ResetQuestion(), ResetDetail(), "Reset"}, [self] {
        // Closing depends on the screen still existing; the reset does not, and runs once
        // confirmed even if the screen has gone.
        if (PlayerSettingsScreen* s = self.get()) s->Close();
        Act(ActionWords::kResetProgress, {});
    });
}

void PlayerSettingsScreen::update() {
    if (IsOpen()) Refresh();
}

// `chosen` is a position in the row, not a setting's value. With -1 no position matches and every
// button takes the other look.
void PlayerSettingsScreen::Choose(const std::vector<engine::Ref<engine::Button>>& row, int chosen) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        engine::Button* b = row[i].get();
        if (!b) continue;
        const bool on = static_cast<int>(i) == chosen;
        // The chosen one differs in fill, label and a ring, not in hue alone.
        if (auto* image = b->sceneObject().getComponent<engine::Image>()) image->color = on ? ChosenFill : OtherFill;
        if (auto* look = b->sceneObject().getComponent<engine::UiLook>()) look->lit = on;
        // Looks at direct children only; a text nested deeper keeps its colour.
        for (engine::Transform* c : b->transform().children())
            if (auto* label = c->sceneObject().getComponent<engine::Text>()) label->color = on ? ChosenLabel : OtherLabel;
    }
}

void PlayerSettingsScreen::Refresh() {
    engine::World& world = sceneObject().scene().world();
    const PlayerSettings& settings = PlayerSettings::Of(world);
    const auto& data = GlobalVariables::GameData;
    auto setToggle = [](engine::Ref<engine::Toggle>& t, bool on) {
        // Writes only on a difference, and without notifying: the listeners from Bind would
        // otherwise send an action for a value that was merely read.
        if (engine::Toggle* toggle = t.get(); toggle && toggle->isOn() != on) toggle->setIsOnWithoutNotify(on);
    };
    // Without a game record the sound and vibration controls keep what they last showed, while the
    // rest below still refresh.
    if (data) {
        setToggle(SoundToggle, data->Settings.Sounds);
        setToggle(VibrationToggle, data->Settings.Vibration);
        if (engine::SceneObject* on = VibrationOnIcon.get()) on->setActive(data->Settings.Vibration);
        if (engine::SceneObject* off = VibrationOffIcon.get()) off->setActive(!data->Settings.Vibration);
    }
    setToggle(MusicToggle, settings.MusicOn);
    setToggle(ColourBlindToggle, settings.ColourBlindPalette);
    const engine::Platform& platform = world.platform();
    if (engine::Toggle* t = FullScreenToggle.get()) {
        // The state comes from the window itself, so a switch made outside this screen shows too.
        // Where the platform cannot switch, the toggle is locked but still tells the state.
        t->setInteractable(platform.canSetFullscreen());
        setToggle(FullScreenToggle, platform.fullscreen());
    }
    if (engine::Text* t = FullScreenText.get())
        t->setText(platform.canSetFullscreen() ? "Full screen" : "Full screen (desktop window only)");
    auto setSlider = [](engine::Ref<engine::Slider>& s, engine::Ref<engine::Text>& label, float value) {
        engine::Slider* slider = s.get();
        if (!slider) return;
        // Compared in whole percents, so a difference too small to read does not move the handle:
        // with 0.804 stored and the slider at 80.2, both round to 80 and it stays.
        if (std::lround(slider->value()) != std::lround(value * 100)) slider->setValueWithoutNotify(value * 100);
        // Taken from the slider and not from the setting, so the number matches the handle beside
        // it.
        if (engine::Text* t = label.get()) t->setText(Percent(slider->value()));
    };
    setSlider(EffectVolumeSlider, EffectVolumeText, settings.EffectVolume);
    setSlider(MusicVolumeSlider, MusicVolumeText, settings.MusicVolume);
    // Here -1 means that no button is chosen. It is not the quality -1 (auto), which sits at
    // position 0; quality 2 gives position 3.
    int quality = -1;
    for (std::size_t i = 0; i < std::size(kQualityChoices); ++i)
        if (kQualityChoices[i] == settings.Quality) quality = static_cast<int>(i);
    Choose(QualityButtons, quality);
    int scale = -1;
    // Matched with a tolerance, as the scale is a float: 1.255 lights the 1.25 button, 1.1 lights
    // none. The choices lie 0.25 apart, so two can never match.
    for (std::size_t i = 0; i < std::size(kUiScaleChoices); ++i)
        if (std::abs(kUiScaleChoices[i] - settings.UiScale) < 0.01f) scale = static_cast<int>(i);
    Choose(UiScaleButtons, scale);
}
