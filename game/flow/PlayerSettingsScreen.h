#pragma once
// The player's settings screen, opened from the settings button of the HUD and the main menu in every
// build: sound, music, the effect and music volumes, vibration, quality, UI scale, the colour-blind
// palette, full screen, and the reset of all progress behind a confirmation. Every change goes through a
// player action (toggle-sound, toggle-vibration, set-setting, reset-progress); the controls show the
// values where they live (the record's Settings, PlayerSettings, the window) each frame while it is open,
// so a change made elsewhere (a script, the tuning panel) shows too.
//
// Built the first time it opens (Builder, which the scene's content wires); Escape closes it
// (EscapeKeyController), as does its close button.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class World;
}

class PlayerSettingsScreen : public engine::Behaviour<PlayerSettingsScreen> {
public:
    // The choices of the two rows of buttons, in their order on screen.
    static constexpr int kQualityChoices[] = {-1, 0, 1, 2, 3};  // auto, then the tiers
    static constexpr float kUiScaleChoices[] = {0.75f, 1.0f, 1.25f, 1.5f};
    // What the reset of all progress asks before it wipes the record.
    static std::string ResetQuestion();
    static std::string ResetDetail();

    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::Toggle> SoundToggle;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> VibrationToggle;
    engine::Ref<engine::Toggle> ColourBlindToggle;
    engine::Ref<engine::Toggle> FullScreenToggle;
    engine::Ref<engine::Text> FullScreenText;
    engine::Ref<engine::Slider> EffectVolumeSlider;  // 0 to 100
    engine::Ref<engine::Slider> MusicVolumeSlider;
    engine::Ref<engine::Text> EffectVolumeText;
    engine::Ref<engine::Text> MusicVolumeText;
    std::vector<engine::Ref<engine::Button>> QualityButtons;  // one per kQualityChoices
    std::vector<engine::Ref<engine::Button>> UiScaleButtons;  // one per kUiScaleChoices
    engine::Ref<engine::Button> ResetButton;
    engine::Ref<engine::Button> CloseButton;
    // The vibration row's two icons, kept in step by UIManager as the HUD's were.
    engine::Ref<engine::SceneObject> VibrationOnIcon;
    engine::Ref<engine::SceneObject> VibrationOffIcon;
    // How a chosen and an other button of a row look (their fill and label).
    engine::Color ChosenFill{1, 1, 1, 1}, ChosenLabel{0, 0, 0, 1}, OtherFill{1, 1, 1, 1}, OtherLabel{0, 0, 0, 1};

    // Builds the screen in a world (hidden, parts wired, controls bound through Bind).
    static inline std::function<PlayerSettingsScreen*(engine::World&)> Builder;

    // Shows the screen, building it first when the scene has none yet. False when it cannot be built.
    static bool Open(engine::World& world);
    // The scene's screen if it was built, else none.
    static PlayerSettingsScreen* Find(engine::World& world);
    static bool IsOpenIn(engine::World& world);

    // Binds every control to its action (the builder calls it once the parts are wired).
    void Bind();
    bool IsOpen() const;
    void Close();
    void OnResetProgressClicked();
    // Brings every control to the value where it lives, without raising its change.
    void Refresh();

    void awake() override;
    void update() override;
    void onDestroy() override;
    void remapRefs(const engine::CloneMap& map) override;

private:
    void Choose(const std::vector<engine::Ref<engine::Button>>& row, int chosen);

    static inline engine::Ref<PlayerSettingsScreen> instance_;
};
