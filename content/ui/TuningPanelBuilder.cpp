/*
 * Builds the tuning canvas with its economy, camera and control pages and the button that opens
 * it. The panel component is made first, because the page builders store sliders in it and bind
 * its handlers to their buttons. Economy rows come from tables that pair a data field with a
 * slider member and a handler, so adding a row is mostly a table change. Slider rows get their
 * start value silently, before the callers' listeners exist, so building runs no tuning handler.
 * ConnectCameraPage comes last, as it reads the finished camera page and fills it from the live
 * cameras.
 */
#include "content/ui/TuningPanelBuilder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/common/EconomyDefaults.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiLook.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraFollow.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraState.h"
#include "game/camera/SmoothCamera.h"
#include "game/flow/LevelManager.h"
#include "game/tools/CameraSettings.h"
#include "game/tools/ControlSettings.h"
#include "game/tools/InputFieldLevelNumber.h"
#include "game/tools/SettingsPanelController.h"
#include "game/tools/SliderBinder.h"
#include "game/tools/ToggleButtonAudio.h"
#include "game/tools/ToggleButtonVibration.h"

namespace content {

namespace {

using engine::Vec2;
using Panel = SettingsPanelController;

// The step from one row to the next; with rows 100 high it leaves a gap of 12.
constexpr float kRowHeight = 112;
constexpr float kFirstRowY = -24;  // from the top of the page's list
constexpr Vec2 kRowSize{480, 100};
constexpr float kListTop = 150;     // room for the title
constexpr float kListBottom = 200;  // room for the buttons

// Camera slider ranges: offsets in metres, angles (or the target rig's look offset) in degrees.
constexpr Vec2 kCameraOffsetRange{-60, 60};
constexpr Vec2 kCameraAngleRange{-180, 180};
constexpr Vec2 kPlayerSpeedRange{0, 10};
// Only the slider's starting position: it is set without notifying, so building the page does not
// pass this speed to ControlSettings.
constexpr float kPlayerSpeedAuthored = 3.5f;

// The economy sliders that stand for one value each, in the panel's order, with their change handlers.
struct ScalarRow {
    // Also names the objects: "manualTimeScale" gives a slider object "manualTimeScaleSlider" on a
    // row "manualTimeScaleSliderRow". Changing it therefore changes both the data lookup and the
    // object names.
    const char* field;  // entry of economy.json, named after the record field
    const char* caption;
    engine::Ref<engine::Slider> Panel::*slider;
    // Pointers to members let the table be constant and shared; they are joined to an actual panel
    // when the page is built.
    void (Panel::*handler)(float);
};
// The position in the table is the row on the page. Keep the array size in step with the entries:
// one too many fails to compile, but one too few leaves a last element of null pointers that the
// build loop would still use.
const std::array<ScalarRow, 18> kScalarRows{{
    {"manualTimeScale", "Time scale", &Panel::timescaleSlider, &Panel::OnTimeScaleChange},
    {"secIntervalBetweenSpawns", "Spawn interval", &Panel::numOfCustomersPerSecSlider, &Panel::OnCustomerSpeedChange},
    {"delayTimerIncementer", "Interval per chef", &Panel::numOfCustomersINCSlider, &Panel::OnCustomerIncSpeedChange},
    {"delayPerTable", "Interval per table", &Panel::delayPerTableSlider, &Panel::OnDelayPerTableChange},
    {"delayPerServed", "Interval per served", &Panel::delayPerServedSlider, &Panel::OnDelayPerServedChange},
    {"delayServedMost", "Served interval most", &Panel::delayServedMostSlider, &Panel::OnDelayServedMostChange},
    {"cookTimeAdust", "Cook time factor", &Panel::cookTimeAdustSlider, &Panel::OnCookSpeedChange},
    {"cEcoAdjust", "Chef price growth", &Panel::cecoAdjustSecSlider, &Panel::OnCEcoChange},
    {"mEcoAdjust", "Merge price growth", &Panel::mecoAdjustSecSlider, &Panel::OnMEcoChange},
    {"kEcoAdjust", "Kitchen price growth", &Panel::kecoAdjustSecSlider, &Panel::OnKEcoChange},
    {"rEcoAdjust", "Tables price growth", &Panel::recoAdjustSecSlider, &Panel::OnREcoChange},
    {"iEcoAdjust", "Income price growth", &Panel::iecoAdjustSecSlider, &Panel::OnIEcoChange},
    {"incomeAdjust", "Sell price factor", &Panel::incomeAdjustSlider, &Panel::OnIncomeChange},
    {"mergeCostBASE", "Merge base price", &Panel::mergeCostSlider, &Panel::OnMergeCostChange},
    {"chefCostBASE", "Chef base price", &Panel::buyChefSlider, &Panel::OnBuyCostChange},
    {"kitchenUpCostBASE", "Kitchen base price", &Panel::kitchenCostSlider, &Panel::OnKitchenCOstChange},
    {"resUpCostBASE", "Tables base price", &Panel::resCostSlider, &Panel::OnResCostChange},
    {"incomeCostBASE", "Income base price", &Panel::incomeCOstSlider, &Panel::OnIncomeCOstChange},
}};

// The per-level rows: one slider per chef level or dish, each calling the value form and then the level
// form of its handler.
struct LevelRows {
    const char* field;
    const char* caption;
    std::vector<engine::Ref<engine::Slider>> Panel::*sliders;
    // The two forms are overloads of one name, and the parameter type of these fields picks which
    // one a table entry means. The level form receives no value, so the value form has to be
    // called first.
    void (Panel::*valueForm)(float);
    void (Panel::*levelForm)(int);
};
// The level number is appended to the caption, so "Chef speed L" becomes "Chef speed L3" for the
// third value.
const std::array<LevelRows, 4> kLevelRows{{
    {"chefLvlSpeed", "Chef speed L", &Panel::chefLvlSpeedSliders, &Panel::OnChefSpeedChange, &Panel::OnChefSpeedChange},
    {"foodCookTime", "Cook time D", &Panel::foodCookTimeSliders, &Panel::OnFoodCookTimeChange,
     &Panel::OnFoodCookTimeChange},
    {"sellPrice", "Sell price D", &Panel::sellPriceSlider, &Panel::OnSellPriceChange, &Panel::OnSellPriceChange},
    {"customerWaitTime", "Patience D", &Panel::customerWaitSliders, &Panel::OnCusWaitChange,
     &Panel::OnCusWaitChange},
}};

// A slider with its caption and value label: the object carries the slider and its SliderBinder, whose
// text follows every change of the slider.
engine::Image& MakeRow(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 offset) {
    engine::Image& row = MakeImage(parent, name, anchor, kRowSize, offset, UiKit::Get().row);
    row.sceneObject().addComponent<engine::UiLook>().cornerRadius = 20;
    return row;
}

// A row with its caption and value label over the slider's track: the track object carries the slider
// and its SliderBinder, whose text follows every change of the slider. A drag on the row itself scrolls
// the page; one on the track moves the slider.
engine::Slider& MakeSliderRow(engine::Transform& parent, const std::string& name, const std::string& caption,
                              Vec2 anchor, Vec2 offset, Vec2 range, float value) {
    const UiKit& kit = UiKit::Get();
    engine::Image& back = MakeRow(parent, name + "Row", anchor, offset);
    engine::Transform& row = back.transform();
    // The track is 480 - 56 = 424 wide and takes 50 of the row's 100 units of height, leaving the
    // rest for the texts and for dragging the list. It is fully clear, so the row's own colour
    // shows through.
    engine::Image& trackArea = MakeImage(row, name, {0.5f, 0}, {kRowSize.x - 56, 50}, {0, 4}, {0, 0, 0, 0});
    auto& slider = trackArea.sceneObject().addComponent<engine::Slider>();
    slider.setMinValue(range.x);
    slider.setMaxValue(range.y);
    // The limits are set before the value, and the value is set silently; callers attach their
    // handlers after this function returns.
    slider.setValueWithoutNotify(value);
    auto& binder = trackArea.sceneObject().addComponent<SliderBinder>();
    binder.slider = &slider;
    binder.nameText = &MakeText(row, name + "Name", caption, {0, 1}, {300, 44}, {20, -8}, 30, kit.onPage);
    // The first text is written here because the silent set above does not reach the binder. It
    // uses the binder's formatter, so the start value is written with two decimals.
    binder.valueText = &MakeText(row, name + "Value", SliderBinder::FormatTwoDecimals(value), {1, 1}, {150, 44},
                                 {-20, -8}, 30, kit.onPage, true);
    binder.nameText->alignment = engine::TextAnchor::MiddleLeft;
    binder.valueText->alignment = engine::TextAnchor::MiddleRight;
    // The callback holds a Ref, not a plain pointer, and asks it again on each change, so a binder
    // that has gone is skipped.
    engine::Ref<SliderBinder> shown = &binder;
    slider.onValueChanged.add([shown](float v) {
        if (SliderBinder* b = shown.get()) b->ValueChange(v);
    });
    // The slider and its binder share one object, which the camera and control pages rely on to
    // get the binder from the returned slider.
    return slider;
}

// Offsets go down from the top anchor, so y is negative: row 0 is at -24 and row 3 at -24 - 3 *
// 112 = -360.
Vec2 RowOffset(int row) { return {0, kFirstRowY - kRowHeight * static_cast<float>(row)}; }

// Fn is a type of its own so that a handler may belong to a base class of Target, as
// ToggleButtonBase::Toggle does for the two toggles. The handler takes no arguments, and the click
// does nothing once the target is gone.
template <class Target, class Fn>
void OnClick(engine::Button& button, Target& target, Fn fn) {
    engine::Ref<Target> ref = &target;
    button.onClick.add([ref, fn] {
        if (Target* t = ref.get()) (t->*fn)();
    });
}

// The counterpart of OnClick for handlers that take the slider's new value. It adds a listener
// beside the one that updates the value label and does not replace it.
template <class Target, class Fn>
void OnSlide(engine::Slider& slider, Target& target, Fn fn) {
    engine::Ref<Target> ref = &target;
    slider.onValueChanged.add([ref, fn](float v) {
        if (Target* t = ref.get()) (t->*fn)(v);
    });
}

// Makes the part the pages share: background and title. The rows and bottom buttons are added by
// the builder of each page.
engine::SceneObject& MakePage(engine::Transform& parent, const std::string& name, const std::string& title) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& page = MakePanel(parent, name);
    page.addComponent<engine::Image>().color = kit.page;  // also keeps taps off the restaurant below
    MakeText(page.transform(), name + "Title", title, {0.5f, 1}, {900, 90}, {0, -40}, 60, kit.onPage, true);
    return page;
}

// The scrolling list of a page, between its title and its buttons, holding `rows` rows; returns the
// list's content, which the rows go into.
engine::Transform& MakeList(engine::SceneObject& page, const std::string& name, int rows) {
    engine::SceneObject& viewport = engine::World::current().createObject(name + "List", &page.transform());
    auto& rect = viewport.addComponent<engine::RectTransform>();
    rect.stretch();
    // Taking 150 + 200 = 350 off the stretched height leaves a list 1570 high on a page 1920 high.
    rect.sizeDelta = {0, -(kListTop + kListBottom)};
    // The reduced rect would have 175 free at both ends; moving it up by (200 - 150) / 2 = 25
    // makes that 150 for the title and 200 for the buttons.
    rect.anchoredPosition = {0, (kListBottom - kListTop) * 0.5f};
    // An invisible background, so a drag anywhere on the list scrolls it.
    viewport.addComponent<engine::Image>().color = {0, 0, 0, 0};
    // Clips the rows that are scrolled out of the list, which would otherwise be drawn over the
    // title and the buttons.
    viewport.addComponent<engine::RectMask>();
    auto& scroll = viewport.addComponent<engine::ScrollRect>();
    engine::SceneObject& content = engine::World::current().createObject(name + "ListContent", &viewport.transform());
    auto& contentRect = content.addComponent<engine::RectTransform>();
    // Both anchors lie on the viewport's top edge and the pivot is at the top, so the content is
    // as wide as the list and grows downwards. RowOffset counts from that same edge.
    contentRect.anchorMin = {0, 1};
    contentRect.anchorMax = {1, 1};
    contentRect.pivot = {0.5f, 1};
    // The top margin, the rows and a bottom margin: 19 rows give 24 + 19 * 112 + 24 = 2176. The
    // height is fixed here, so a row placed beyond `rows` would lie outside the content.
    contentRect.sizeDelta = {0, -kFirstRowY + kRowHeight * static_cast<float>(rows) + 24};
    contentRect.anchoredPosition = {0, 0};
    scroll.content = &contentRect;
    return content.transform();
}

// Lays out two columns in one scrolling list: single values and the level number on the left,
// per-level values on the right. Each field in the two tables must have an entry in `economy`, and
// a scalar's entry must hold at least one value.
void BuildEconomyPage(Panel& panel, engine::SceneObject& page, const EconomyDefaults& economy) {
    engine::Transform& root = page.transform();
    // The list's height must be known before a row is made, so the right column's lines are
    // counted first.
    std::size_t levelLines = 0;
    for (const LevelRows& rows : kLevelRows) levelLines += economy.entries.at(rows.field).values.size();
    // The longer column sets the height. The left one has 18 scalars plus the level number, so 19
    // rows; if the data held 24 per-level values, the list would be 24 rows high.
    engine::Transform& rowsParent =
        MakeList(page, "Settings", static_cast<int>(std::max(kScalarRows.size() + 1, levelLines)));
    for (std::size_t i = 0; i < kScalarRows.size(); ++i) {
        const ScalarRow& row = kScalarRows[i];
        const EconomyDefaults::Entry& entry = economy.entries.at(row.field);
        engine::Slider& slider = MakeSliderRow(rowsParent, std::string(row.field) + "Slider", row.caption, {0.27f, 1},
                                               RowOffset(static_cast<int>(i)), entry.range, entry.values.at(0));
        // Stores the slider in the member the table names, so the panel can reach it later.
        panel.*row.slider = &slider;
        OnSlide(slider, panel, row.handler);
    }
    int line = 0;
    for (const LevelRows& rows : kLevelRows) {
        const EconomyDefaults::Entry& entry = economy.entries.at(rows.field);
        std::vector<engine::Ref<engine::Slider>>& list = panel.*rows.sliders;
        for (std::size_t i = 0; i < entry.values.size(); ++i) {
            // Levels count from 1 while the values count from 0, so values[0] is captioned and
            // reported as level 1.
            const int level = static_cast<int>(i) + 1;
            engine::Slider& slider =
                MakeSliderRow(rowsParent, std::string(rows.field) + "Slider" + std::to_string(level),
                              rows.caption + std::to_string(level), {0.73f, 1}, RowOffset(line++), entry.range,
                              entry.values[i]);
            // Appended in level order, so the slider of level n is at index n - 1. Adding rows in
            // another order would break that match.
            list.emplace_back(&slider);
            engine::Ref<Panel> ref = &panel;
            // Copied into locals so the callback captures plain values; `level` is captured by
            // value too, and each slider keeps its own.
            const auto valueForm = rows.valueForm;
            const auto levelForm = rows.levelForm;
            slider.onValueChanged.add([ref, valueForm, levelForm, level](float v) {
                if (Panel* p = ref.get()) {
                    (p->*valueForm)(v);
                    (p->*levelForm)(level);
                }
            });
        }
    }

    // The level number: a whole number marks the panel to restart from the boot scene when it closes.
    engine::Image& fieldBack = MakeRow(rowsParent, kLevelNumberFieldName, {0.27f, 1}, RowOffset(static_cast<int>(kScalarRows.size())));
    // The field is on the row's background object, in the line after the last scalar: row 18, at y
    // = -24 - 18 * 112 = -2040. This is the extra row counted in the list's height.
    auto& field = fieldBack.sceneObject().addComponent<engine::InputField>();
    field.contentType = engine::InputField::ContentType::IntegerNumber;
    // Six digits reach 999999 at most, which fits easily in a 32-bit int.
    field.characterLimit = 6;
    auto& levelNumber = fieldBack.sceneObject().addComponent<InputFieldLevelNumber>();
    engine::Ref<InputFieldLevelNumber> handler = &levelNumber;
    field.onValueChanged.add([handler](const std::string& text) {
        if (InputFieldLevelNumber* h = handler.get()) h->OnValueChanged(text);
    });
    MakeText(fieldBack.transform(), std::string(kLevelNumberFieldName) + "Caption", "Level number", {0, 0.5f},
             {220, 50}, {20, 0}, 30, UiKit::Get().onPage).alignment = engine::TextAnchor::MiddleLeft;

    // The buttons are children of the page, not of the list's content, so they stay in place while
    // the rows scroll. Their anchors are a fifth of the page's width apart.
    const float y = 50;
    OnClick(MakeButton(root, kCameraPageButtonName, "Camera", {0.1f, 0}, {196, 110}, {0, y}, ButtonStyle::Secondary), panel,
            &Panel::OnCameraSettingsButtonClicked);
    OnClick(MakeButton(root, kControlPageButtonName, "Control", {0.3f, 0}, {196, 110}, {0, y}, ButtonStyle::Secondary), panel,
            &Panel::OnControlSettingsButtonClicked);
    OnClick(MakeButton(root, kAddMoneyButtonName, "+100K", {0.5f, 0}, {196, 110}, {0, y}, ButtonStyle::Secondary), panel,
            &Panel::AddMoneySettingsButtonz);
    OnClick(MakeButton(root, kResetGameButtonName, "Reset", {0.7f, 0}, {196, 110}, {0, y}, ButtonStyle::Danger), panel,
            &Panel::OnResetGameButtonClicked);
    OnClick(MakeButton(root, kSettingsCloseButtonName, "Close", {0.9f, 0}, {196, 110}, {0, y}), panel,
            &Panel::OnSettingsButtonClosed);
}

// Puts six slider rows straight on the page, without a scrolling list. Slider changes go to the
// page's own CameraSettings, while Reset and Back go to the panel.
CameraSettings& BuildCameraPage(Panel& panel, engine::SceneObject& page) {
    engine::Transform& root = page.transform();
    auto& camera = page.addComponent<CameraSettings>();
    struct CameraRow {
        const char* name;
        const char* caption;
        engine::Ref<SliderBinder> CameraSettings::*binder;
        void (CameraSettings::*handler)(float);
        Vec2 range;
    };
    // The sliders are made at 0, which is only a placeholder position until ConnectCameraPage sets
    // them from a live camera.
    const std::array<CameraRow, 6> rows{{
        {"CameraPosX", "Offset x", &CameraSettings::CameraPosX, &CameraSettings::OnCameraPosXUpdate, kCameraOffsetRange},
        {"CameraPosY", "Offset y", &CameraSettings::CameraPosY, &CameraSettings::OnCameraPosYUpdate, kCameraOffsetRange},
        {"CameraPosZ", "Offset z", &CameraSettings::CameraPosZ, &CameraSettings::OnCameraPosZUpdate, kCameraOffsetRange},
        {"CameraRotX", "Angle x", &CameraSettings::CameraRotX, &CameraSettings::OnCameraRotXUpdate, kCameraAngleRange},
        {"CameraRotY", "Angle y", &CameraSettings::CameraRotY, &CameraSettings::OnCameraRotYUpdate, kCameraAngleRange},
        {"CameraRotZ", "Angle z", &CameraSettings::CameraRotZ, &CameraSettings::OnCameraRotZUpdate, kCameraAngleRange},
    }};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // With no list to keep clear of the title, the rows are moved down by the title's 150
        // units themselves: the first is at -174 and the sixth at -734.
        engine::Slider& slider = MakeSliderRow(root, rows[i].name, rows[i].caption, {0.5f, 1},
                                               RowOffset(static_cast<int>(i)) + Vec2{0, -kListTop}, rows[i].range, 0);
        // CameraSettings keeps the binder instead of the slider; the binder leads to both the
        // slider and its label.
        camera.*rows[i].binder = slider.sceneObject().getComponent<SliderBinder>();
        OnSlide(slider, camera, rows[i].handler);
    }
    OnClick(MakeButton(root, kCameraPageResetButtonName, "Reset", {0.3f, 0}, {260, 110}, {0, 50}, ButtonStyle::Danger), panel,
            &Panel::OnCameraSettingsResetButtonClicked);
    OnClick(MakeButton(root, kCameraPageCloseButtonName, "Back", {0.7f, 0}, {260, 110}, {0, 50}), panel,
            &Panel::OnCameraSettingsPanelClosed);
    return camera;
}

// An on/off button whose press toggles it; the body and the label show the state.
template <class Toggle>
Toggle& MakeToggle(engine::Transform& root, const std::string& name, const std::string& caption, int row) {
    // Shifted 120 to the right to make room for the caption, which is a child of the button with
    // an offset of -240. Row 1 comes to y = -24 - 112 - 150 = -286.
    engine::Button& press = MakeButton(root, name, "ON", {0.5f, 1}, {240, 84}, RowOffset(row) + Vec2{120, -kListTop});
    engine::SceneObject& object = press.sceneObject();
    auto& toggle = object.addComponent<Toggle>();
    toggle.image = object.getComponent<engine::Image>();
    // The kit's success and danger colours, which keep the white label readable.
    toggle.OnColor = UiKit::Get().success;
    toggle.OffColor = UiKit::Get().danger;
    // Agrees with the "ON" the button is made with, so colour and word match before the first
    // press.
    toggle.image->color = toggle.OnColor;
    // The label is found by name, the button's name plus "Text". If there is no such child, the
    // toggle's text reference is left unset.
    if (engine::SceneObject* label = object.findChild(name + "Text")) {
        toggle._text = label->getComponent<engine::Text>();
        toggle._text->color = UiKit::Get().onSuccess;
    }
    MakeText(object.transform(), name + "Caption", caption, {0, 0.5f}, {220, 60}, {-240, 0}, 34,
             UiKit::Get().onPage).alignment = engine::TextAnchor::MiddleLeft;
    OnClick(press, toggle, &ToggleButtonBase::Toggle);
    return toggle;
}

// Row 0 is the speed slider and rows 1 and 2 are the switches. The switches are not stored in
// ControlSettings: each handles its own press through its toggle component.
ControlSettings& BuildControlPage(Panel& panel, engine::SceneObject& page) {
    engine::Transform& root = page.transform();
    auto& control = page.addComponent<ControlSettings>();
    engine::Slider& speed =
        MakeSliderRow(root, "PlayerSpeedSlider", "Player speed", {0.5f, 1}, RowOffset(0) + Vec2{0, -kListTop},
                      kPlayerSpeedRange,
                      kPlayerSpeedAuthored);
    control.PlayerSpeedSliderBinder = speed.sceneObject().getComponent<SliderBinder>();
    OnSlide(speed, control, &ControlSettings::OnPlayerSpeedChanged);

    // The sound and vibration switches of the record.
    MakeToggle<ToggleButtonAudio>(root, "SoundToggleButton", "Sound", 1);
    MakeToggle<ToggleButtonVibration>(root, "VibrationToggleButton", "Vibration", 2);

    // Reset goes to ControlSettings here, unlike on the camera page, where the panel handles it;
    // Back goes to the panel on both.
    OnClick(MakeButton(root, kControlPageResetButtonName, "Reset", {0.3f, 0}, {260, 110}, {0, 50}, ButtonStyle::Danger),
            control, &ControlSettings::OnResetButtonClicked);
    OnClick(MakeButton(root, kControlPageCloseButtonName, "Back", {0.7f, 0}, {260, 110}, {0, 50}), panel,
            &Panel::OnControllSettingsPanelClosed);
    return control;
}

// The first live object of that name, active or not (the in-play panel is hidden until play starts).
engine::SceneObject* FindInScene(engine::World& world, const std::string& name) {
    // The walk goes on after a match, so the test for null is what keeps the first one. The result
    // is null when no object has the name.
    engine::SceneObject* found = nullptr;
    world.forEachLiveObject([&](engine::SceneObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    return found;
}

}  // namespace

TuningPanel BuildTuningPanel(engine::World& world) {
    // Needed only while the rows are made; the callbacks keep nothing from it, so it can go when
    // this function returns.
    const EconomyDefaults economy = EconomyDefaults::Load();
    // Sort order 10 keeps this canvas under the player's settings screen, which uses 30.
    engine::SceneObject& canvas = MakeCanvas(world, "SettingsCanvas", 10);
    auto& panel = canvas.addComponent<Panel>();

    engine::SceneObject& settings = MakePage(canvas.transform(), "SettingsPanel", "Tuning");
    BuildEconomyPage(panel, settings, economy);
    engine::SceneObject& cameraPage = MakePage(canvas.transform(), "CameraSettingsPanel", "Camera");
    CameraSettings& camera = BuildCameraPage(panel, cameraPage);
    engine::SceneObject& controlPage = MakePage(canvas.transform(), "ControlSettingsPanel", "Control");
    ControlSettings& control = BuildControlPage(panel, controlPage);

    panel.SettingsPanel = &settings;
    panel.CameraSettingsPanel = &cameraPage;
    panel.ControlSettingsPanel = &controlPage;
    panel.CameraSettings = &camera;
    // Comes after the page references are set: the call takes no arguments, so it can reach the
    // pages only through the panel.
    panel.DisableAllPanels();

    engine::SceneObject* hud = FindInScene(world, kGamePlayPanelName);
    panel.GamePlayCanvas = hud;
    // Under the HUD the button appears and disappears with it. Without a HUD it goes on the tuning
    // canvas itself, outside the three pages.
    engine::Transform& buttonParent = hud ? hud->transform() : canvas.transform();
    // Top right, under the player's settings button; the icon is a set of sliders, apart from their gear.
    engine::Button& open = MakeButton(buttonParent, kSettingsButtonName, "", {1, 1}, {124, 100}, {-96, -224},
                                      ButtonStyle::Neutral, kIconTune);
    OnClick(open, panel, &Panel::OnSettingsButtonClicked);
    // The level manager and the HUD layout are optional: a world without them still gets a working
    // panel, and these links are left out.
    if (LevelManager* levels = world.findObjectOfType<LevelManager>(true)) levels->SettingsButtonGO = &open.sceneObject();
    // The HUD lays it out under the player's settings button, whatever the screen's shape.
    if (HudLayout* layout = world.findObjectOfType<HudLayout>(true))
        layout->tune = open.sceneObject().getComponent<engine::RectTransform>();

    TuningPanel built{panel, canvas, open.sceneObject(), camera, control};
    // With no camera manager in the world the camera sliders stay at 0, and the page has no camera
    // to follow until ConnectCameraPage is called.
    if (CameraManager* manager = world.findObjectOfType<CameraManager>(true)) ConnectCameraPage(built, *manager);
    return built;
}

// Links the page to the manager's cameras, then shows the current camera's values on the sliders.
// A camera that is absent leaves the matching field of the page as it was.
void ConnectCameraPage(TuningPanel& panel, CameraManager& manager) {
    CameraSettings& page = panel.cameraSettings;
    if (engine::SceneObject* free = manager.FreeCamera.get())
        page.CameraFollow = free->getComponentInChildren<CameraFollow>(true);
    if (engine::SceneObject* target = manager.TargetCamera.get()) {
        SmoothCamera* rig = target->getComponentInChildren<SmoothCamera>(true);
        const auto running = static_cast<std::size_t>(CameraState::Running);
        // The enum value serves as an index into the rig's states, so the size is checked first; a
        // rig with too few states leaves the default state unchanged.
        if (rig && running < rig->cameraStates.size()) page.DefaultCameraState = rig->cameraStates[running].cameraState;
    }
    // Each slider starts at the live camera's value, so a load that leaves a slider where it is also
    // leaves a camera that already shows that value.
    engine::Vec3 position{0, 0, 0};
    // Zeros remain when the chosen source is missing, and the sliders then start at 0.
    engine::Vec3 rotation{0, 0, 0};
    // The camera type decides the source. A free camera without a CameraFollow gives zeros and
    // does not fall back to the target rig's state.
    if (manager.CameraType == CameraManager::CameraTypes::FREE_CAMERA) {
        if (CameraFollow* follow = page.CameraFollow.get()) {
            position = follow->PositionOffset;
            rotation = follow->Angles;
        }
    } else if (page.DefaultCameraState) {
        position = page.DefaultCameraState->PosOffset();
        rotation = page.DefaultCameraState->LookOffset();
    }
    // Points at the page's Ref members, so the loop below can treat all six sliders alike.
    const std::array<std::pair<engine::Ref<SliderBinder>*, float>, 6> starts{{
        {&page.CameraPosX, position.x}, {&page.CameraPosY, position.y}, {&page.CameraPosZ, position.z},
        {&page.CameraRotX, rotation.x}, {&page.CameraRotY, rotation.y}, {&page.CameraRotZ, rotation.z},
    }};
    for (const auto& [binder, value] : starts) {
        SliderBinder* b = binder->get();
        if (!b || !b->slider) continue;
        // Set silently, because a notification would run the page's handlers as if the player had
        // moved the slider.
        b->slider->setValueWithoutNotify(value);
        // The label is updated by hand after the silent set. It is given the value read back from
        // the slider, so the two agree even if the slider does not hold exactly what the camera
        // had.
        b->ValueChange(b->slider->value());
    }
}

}  // namespace content
