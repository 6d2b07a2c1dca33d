#include "content/ui/PlayerSettingsBuilder.h"

#include <iterator>
#include <utility>
#include <string>

#include "content/ui/ListLayout.h"
#include "content/ui/MaxWidth.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLook.h"
#include "game/flow/PlayerSettingsScreen.h"
#include "game/flow/UIManager.h"

namespace content {

namespace {

using engine::Vec2;

// Over the tuning panel (10), under the confirmation (40).
constexpr int kSortOrder = 30;
constexpr float kRow = kSettingsControlHeight;
constexpr float kGap = 22;
constexpr float kHeader = 64;   // a row's caption above a row of choices
constexpr float kSide = 36;     // the list's margin on either side
constexpr float kTitleBar = 230;

engine::Text& Caption(engine::Transform& parent, const std::string& name, const std::string& text, Vec2 anchor,
                      Vec2 size, Vec2 offset, int fontSize, engine::TextAnchor align) {
    engine::Text& t = MakeText(parent, name, text, anchor, size, offset, fontSize, UiKit::Get().onPage, true);
    t.alignment = align;
    return t;
}

// A caption across its parent from `left` to `right` reference units in from the sides.
void Across(engine::Text& text, float left, float right, float height, float y = 0, float anchorY = 0.5f) {
    auto* rt = text.sceneObject().getComponent<engine::RectTransform>();
    rt->anchorMin = {0, anchorY};
    rt->anchorMax = {1, anchorY};
    rt->pivot = {0.5f, anchorY};
    rt->sizeDelta = {-(left + right), height};
    rt->anchoredPosition = {(left - right) * 0.5f, y};
}

engine::Image& RowBack(engine::Transform& list, const std::string& name) {
    engine::Image& back = MakeImage(list, name, {0, 1}, {100, kRow}, {0, 0}, UiKit::Get().row);
    back.sceneObject().addComponent<engine::UiLook>().cornerRadius = 28;
    return back;
}

engine::RectTransform& RectOf(engine::Component& c) { return *c.sceneObject().getComponent<engine::RectTransform>(); }

// A row that is an on/off switch: a tap anywhere on it flips the switch drawn on its right.
engine::Toggle& ToggleRow(ListLayout& layout, engine::Transform& list, const std::string& name,
                          const std::string& caption, bool half, engine::Text** label = nullptr) {
    engine::Image& back = RowBack(list, name);
    layout.add(RectOf(back), kRow, kGap, half);
    engine::Text& text = Caption(back.transform(), name + "Text", caption, {0, 0.5f}, {100, 120}, {0, 0}, 46,
                                 engine::TextAnchor::MiddleLeft);
    // The caption fills the row up to just short of the switch (about 130 units on the right).
    Across(text, 28, 150, 120);
    if (label) *label = &text;
    return back.sceneObject().addComponent<engine::Toggle>();
}

// A row that is a slider 0 to 100 across its whole height: the caption and the value above the track.
engine::Slider& VolumeRow(ListLayout& layout, engine::Transform& list, const std::string& name,
                          const std::string& caption, engine::Text*& value) {
    engine::Image& back = RowBack(list, name + "Row");
    layout.add(RectOf(back), kRow, kGap);
    Across(Caption(back.transform(), name + "Caption", caption, {0, 1}, {100, 80}, {0, 0}, 46,
                   engine::TextAnchor::MiddleLeft),
           28, 28 + 170, 80, -14, 1);
    value = &Caption(back.transform(), name + "Value", "", {1, 1}, {160, 80}, {-28, -14}, 46,
                     engine::TextAnchor::MiddleRight);
    engine::SceneObject& track = engine::World::current().createObject(name, &back.transform());
    auto& rt = track.addComponent<engine::RectTransform>();
    rt.stretch();
    rt.sizeDelta = {-56, 0};
    // A clear image over the whole row, so a press anywhere on it lands on the slider.
    engine::Image& hit = track.addComponent<engine::Image>();
    hit.color = {0, 0, 0, 0};
    auto& slider = track.addComponent<engine::Slider>();
    slider.setMinValue(0);
    slider.setMaxValue(100);
    slider.setWholeNumbers(true);
    return slider;
}

// A caption over a row of buttons of which one is chosen.
std::vector<engine::Ref<engine::Button>> ChoiceRow(ListLayout& layout, engine::Transform& list, const std::string& name,
                                                   const std::string& caption, const std::vector<std::string>& labels,
                                                   float gapAfter) {
    engine::World& world = engine::World::current();
    engine::SceneObject& head = world.createObject(name + "Caption", &list);
    layout.add(head.addComponent<engine::RectTransform>(), kHeader, 0);
    engine::Text& text = head.addComponent<engine::Text>();
    text.setText(caption);
    text.fontSize = 40;
    text.color = UiKit::Get().onPage;
    text.font = kBoldFont;
    text.alignment = engine::TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    engine::SceneObject& row = world.createObject(name + "Row", &list);
    layout.add(row.addComponent<engine::RectTransform>(), kRow, gapAfter);
    std::vector<engine::Ref<engine::Button>> buttons;
    const float n = static_cast<float>(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const float x0 = static_cast<float>(i) / n;
        engine::Button& b = MakeButton(row.transform(), name + std::to_string(i), labels[i], {0.5f, 0.5f}, {100, kRow},
                                       {0, 0}, ButtonStyle::Secondary);
        auto& rt = RectOf(b);
        rt.anchorMin = {x0, 0};
        rt.anchorMax = {x0 + 1 / n, 1};
        rt.pivot = {0.5f, 0.5f};
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = {-12, 0};
        // One size for the row's labels, the longest one's ("Medium").
        if (auto* label = b.sceneObject().findChild(name + std::to_string(i) + "Text")) label->getComponent<engine::Text>()->fontSize = 38;
        buttons.emplace_back(&b);
    }
    return buttons;
}

}  // namespace

PlayerSettingsScreen* BuildPlayerSettingsScreen(engine::World& world) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& canvas = MakeCanvas(world, "PlayerSettingsCanvas", kSortOrder);
    auto& screen = canvas.addComponent<PlayerSettingsScreen>();
    engine::SceneObject& panel = MakePanel(canvas.transform(), "PlayerSettingsPanel");
    MakeScrim(panel.transform(), "PlayerSettingsScrim");
    engine::Image& page = MakeImage(panel.transform(), "PlayerSettingsPage", {0.5f, 0.5f}, {0, 0}, {0, 0}, kit.page);
    {
        auto* rt = page.sceneObject().getComponent<engine::RectTransform>();
        rt->stretch();
        rt->sizeDelta = {-40, -80};
        page.sceneObject().addComponent<engine::UiLook>().cornerRadius = kit.cardRadius;
        page.sceneObject().addComponent<MaxWidth>().maxWidth = 1040;
    }
    engine::Transform& root = page.transform();
    MakeText(root, "PlayerSettingsTitle", "Settings", {0, 1}, {600, 120}, {kSide + 20, -60}, 80, kit.onPage, true)
        .alignment = engine::TextAnchor::MiddleLeft;
    engine::Button& close =
        MakeButton(root, "PlayerSettingsCloseButton", "", {1, 1}, {kRow, kRow}, {-kSide, -20}, ButtonStyle::Neutral, kIconClose);
    screen.CloseButton = &close;

    // The list between the title bar and the bottom edge, scrolled by wheel, drag or the keys' focus.
    engine::SceneObject& viewport = world.createObject("PlayerSettingsList", &root);
    auto& view = viewport.addComponent<engine::RectTransform>();
    view.stretch();
    view.sizeDelta = {-2 * kSide, -(kTitleBar + kSide)};
    view.anchoredPosition = {0, -(kTitleBar - kSide) * 0.5f};
    viewport.addComponent<engine::Image>().color = {0, 0, 0, 0};
    viewport.addComponent<engine::RectMask>();
    auto& scroll = viewport.addComponent<engine::ScrollRect>();
    scroll.keyboardNavigable = false;
    engine::SceneObject& content = world.createObject("PlayerSettingsListContent", &viewport.transform());
    auto& contentRect = content.addComponent<engine::RectTransform>();
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    contentRect.sizeDelta = {0, 0};  // as wide as the list; the height follows the rows (ListLayout)
    scroll.content = &contentRect;
    engine::Transform& list = content.transform();

    auto& layout = content.addComponent<ListLayout>();
    layout.gap = kGap;
    screen.SoundToggle = &ToggleRow(layout, list, "SoundToggle", "Sound", true);
    screen.MusicToggle = &ToggleRow(layout, list, "MusicToggle", "Music", true);
    engine::Text* value = nullptr;
    screen.EffectVolumeSlider = &VolumeRow(layout, list, "EffectVolumeSlider", "Effects volume", value);
    screen.EffectVolumeText = value;
    screen.MusicVolumeSlider = &VolumeRow(layout, list, "MusicVolumeSlider", "Music volume", value);
    screen.MusicVolumeText = value;
    engine::Text* vibrationLabel = nullptr;
    engine::Toggle& vibration = ToggleRow(layout, list, "VibrationToggle", "Vibration", true, &vibrationLabel);
    screen.VibrationToggle = &vibration;
    {
        // The phone with or without its buzz lines before the caption, as the HUD's toggle showed it.
        // A small icon and the caption up to just short of the switch, so "Vibration" keeps the size
        // of the other rows' captions in a half row.
        Across(*vibrationLabel, 20 + 64 + 10, 150, 120);
        for (auto [name, icon] : {std::pair{"VibrationOnIcon", kIconVibeOn}, {"VibrationOffIcon", kIconVibeOff}}) {
            engine::Image& i = MakeIcon(vibration.transform(), name, icon, {0, 0.5f}, {64, 64}, {20, 0});
            i.color = kit.onPage;
            (std::string(name) == "VibrationOnIcon" ? screen.VibrationOnIcon : screen.VibrationOffIcon) = &i.sceneObject();
        }
        if (UIManager* screens = world.findObjectOfType<UIManager>(true)) {
            screens->HapticOnImageGO = screen.VibrationOnIcon;
            screens->HapticOffImageGO = screen.VibrationOffIcon;
        }
    }
    screen.ColourBlindToggle = &ToggleRow(layout, list, "ColourBlindToggle", "Colour-blind", true);
    engine::Text* fullLabel = nullptr;
    screen.FullScreenToggle = &ToggleRow(layout, list, "FullScreenToggle", "Full screen", false, &fullLabel);
    screen.FullScreenText = fullLabel;
    screen.QualityButtons =
        ChoiceRow(layout, list, "QualityButton", "Graphics quality", {"Auto", "Lowest", "Low", "Medium", "High"}, kGap);
    screen.UiScaleButtons =
        ChoiceRow(layout, list, "UiScaleButton", "Text and button size", {"75%", "100%", "125%", "150%"}, kGap * 2);
    engine::Button& reset = MakeButton(list, "ResetProgressButton", "Reset all progress", {0, 1}, {100, kRow}, {0, 0},
                                       ButtonStyle::Danger);
    layout.add(RectOf(reset), kRow, kGap);
    screen.ResetButton = &reset;
    layout.Layout(layout.twoColumnWidth);

    screen.ChosenFill = kit.primary;
    screen.ChosenLabel = kit.onPrimary;
    screen.OtherFill = kit.row;
    screen.OtherLabel = kit.onPage;
    panel.addComponent<engine::KeyboardNavigation>().firstFocus = screen.SoundToggle;
    screen.Panel = &panel;
    screen.Bind();
    panel.setActive(false);
    return &screen;
}

}  // namespace content
