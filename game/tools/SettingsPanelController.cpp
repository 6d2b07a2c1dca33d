/*
 * Moves values between the tuning sliders and the game record, and switches between the settings
 * pages. DelayStart picks the first direction: Init copies the sliders into an unseeded record,
 * while updatevalues moves the sliders to a seeded one. From then on a moved slider calls its
 * handler, which hands the value to Tune, and update carries changes of the record back to the
 * sliders without running handlers. RecordValues lists sliders and values in a fixed order, and
 * shown_ remembers the values by position, so the two belong together. The showingRecord_ flag
 * tells Tune whether a change comes from the player or from updatevalues.
 */
#include "game/tools/SettingsPanelController.h"

#include <cstddef>
#include <limits>
#include <utility>

#include "engine/io/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/data/ActionDispatcher.h"
#include "game/data/ActionWords.h"
#include "game/data/GameSession.h"
#include "game/data/GlobalVariables.h"
#include "game/data/SaveLoadController.h"
#include "game/flow/LevelManager.h"
#include "game/tools/SliderBinder.h"

namespace {

// The slider's value as text, through the binder on its object.
void ShowOnBinder(engine::Slider& slider) {
    // An object without a binder just shows no text; the slider itself is not affected.
    if (SliderBinder* binder = slider.sceneObject().getComponent<SliderBinder>()) binder->ValueChange1(slider.value());
}

// The slider's value, shown as text through its binder; 0 without a slider.
float ReadAndShow(const engine::Ref<engine::Slider>& ref) {
    engine::Slider* slider = ref.get();
    // In Init this 0 is stored, so a single setting whose slider is missing ends up as 0 in the
    // record.
    if (!slider) return 0;
    ShowOnBinder(*slider);
    return slider->value();
}

// Moves the slider to `value` (its change handlers write it back), then shows what it holds.
void SetAndShow(const engine::Ref<engine::Slider>& ref, float value) {
    engine::Slider* slider = ref.get();
    if (!slider) return;
    slider->setValue(value);
    ShowOnBinder(*slider);
}

// An empty reference is skipped, so a layout that lacks one panel can still switch the others.
void SetActive(const engine::Ref<engine::SceneObject>& ref, bool active) {
    if (engine::SceneObject* object = ref.get()) object->setActive(active);
}


}  // namespace

void SettingsPanelController::start() {
    // The leading :: names the class, because inside this type the member GameStateAdapter hides
    // it.
    if (!GameStateAdapter) GameStateAdapter = std::make_shared<::GameStateAdapter>();
    // The method is named by a string, so it has to match the name that describe registers.
    invoke("DelayStart", 0.1f);
}

// Points the references at the clone's own objects when the panel is copied. A newly added
// reference field needs a line here too, or the copy keeps the one it was copied with.
void SettingsPanelController::remapRefs(const engine::CloneMap& map) {
    map.remap(GamePlayCanvas);
    map.remap(SettingsPanel);
    map.remap(CameraSettingsPanel);
    map.remap(ControlSettingsPanel);
    map.remap(CameraSettings);
    // The single sliders are listed by address so that the loop remaps the members themselves and
    // not copies of them.
    for (SliderRef* s : {&timescaleSlider, &numOfCustomersPerSecSlider, &numOfCustomersINCSlider, &delayPerTableSlider,
                         &delayPerServedSlider, &delayServedMostSlider,
                         &cookTimeAdustSlider, &cecoAdjustSecSlider, &mecoAdjustSecSlider, &kecoAdjustSecSlider,
                         &recoAdjustSecSlider, &iecoAdjustSecSlider, &incomeAdjustSlider, &mergeCostSlider,
                         &buyChefSlider, &kitchenCostSlider, &resCostSlider, &incomeCOstSlider})
        map.remap(*s);
    map.remapAll(chefLvlSpeedSliders);
    map.remapAll(foodCookTimeSliders);
    map.remapAll(sellPriceSlider);
    map.remapAll(customerWaitSliders);
}

void SettingsPanelController::DelayStart() {
    const auto& data = GlobalVariables::GameData;
    // With no record started_ stays false, so update leaves the sliders alone.
    if (!data) {
        engine::Log::warning("SettingsPanelController: no game record to seed or show");
        return;
    }
    if (data->isInitialized) {
        updatevalues();
    } else {
        // Once set, a later DelayStart on this record takes the updatevalues branch, so tuned
        // values are not overwritten by the authored ones.
        data->isInitialized = true;
        Init();
    }
    // Set only after seeding. If update ran before, it would move the sliders to the values of an
    // unseeded record, and Init would then read those back instead of the authored ones.
    started_ = true;
    // What the record holds now counts as shown, so the next update moves only sliders whose value
    // changes after this point.
    shown_.clear();
    for (const auto& row : RecordValues()) shown_.push_back(row.second);
}

// Built afresh on each call, with raw slider pointers meant for immediate use. A missing slider
// still gets a row with a null pointer, so the rows after it keep their positions. Without a
// record the result is empty.
std::vector<std::pair<engine::Slider*, float>> SettingsPanelController::RecordValues() const {
    std::vector<std::pair<engine::Slider*, float>> rows;
    const auto& data = GlobalVariables::GameData;
    if (!data) return rows;
    const GameData& d = *data;
    const SettingsData& s = d.Settings;
    const auto add = [&rows](const SliderRef& slider, float value) { rows.emplace_back(slider.get(), value); };
    add(timescaleSlider, s.manualTimeScale);
    add(numOfCustomersPerSecSlider, s.secIntervalBetweenSpawns);
    add(numOfCustomersINCSlider, s.delayTimerIncementer);
    add(delayPerTableSlider, s.delayPerTable);
    add(delayPerServedSlider, s.delayPerServed);
    add(delayServedMostSlider, s.delayServedMost);
    add(cookTimeAdustSlider, s.cookTimeAdust);
    add(cecoAdjustSecSlider, s.cEcoAdjust);
    add(mecoAdjustSecSlider, s.mEcoAdjust);
    add(kecoAdjustSecSlider, s.kEcoAdjust);
    add(recoAdjustSecSlider, s.rEcoAdjust);
    add(iecoAdjustSecSlider, s.iEcoAdjust);
    add(incomeAdjustSlider, s.incomeAdjust);
    add(mergeCostSlider, d.mergeCostBASE);
    add(buyChefSlider, d.chefCostBASE);
    add(kitchenCostSlider, d.kitchenUpCostBASE);
    add(resCostSlider, d.resUpCostBASE);
    add(incomeCOstSlider, d.incomeCostBASE);
    // Stops at five or at the shorter of the two lists: five sliders over a list of three values
    // give three rows. With all lists full there are 18 single rows and 4 x 5 level rows, 38 in
    // all. A list that grows shifts the rows behind it, which update notices by the count.
    const auto addList = [&](const std::vector<float>& list, const std::vector<SliderRef>& sliders) {
        for (std::size_t i = 0; i < 5 && i < sliders.size() && i < list.size(); ++i) add(sliders[i], list[i]);
    };
    addList(s.chefLvlSpeed, chefLvlSpeedSliders);
    addList(s.foodCookTime, foodCookTimeSliders);
    addList(s.sellPrice, sellPriceSlider);
    addList(s.customerWaitTime, customerWaitSliders);
    return rows;
}

void SettingsPanelController::update() {
    const engine::SceneObject* page = SettingsPanel.get();
    // Tests the whole hierarchy, so a page under a hidden parent is skipped too. Changes made
    // meanwhile are not lost: shown_ keeps the old values, and the first update after opening
    // finds the differences.
    if (!started_ || !page || !page->activeInHierarchy()) return;
    const std::vector<std::pair<engine::Slider*, float>> rows = RecordValues();
    // With another row count the old positions no longer match their sliders. NaN compares unequal
    // to everything, so each row below counts as changed and is shown again.
    if (rows.size() != shown_.size()) shown_.assign(rows.size(), std::numeric_limits<float>::quiet_NaN());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto [slider, value] = rows[i];
        // Compares a record value with an earlier copy of itself, so exact equality needs no
        // tolerance.
        if (shown_[i] == value) continue;
        // Noted before the null test, so a row without a slider does not count as changed on every
        // frame.
        shown_[i] = value;
        if (!slider) continue;
        // A notifying move would run the handler, and Tune would dispatch a player action for a
        // change that came from the record. Since the change event stays silent, the text has to
        // be refreshed separately.
        slider->setValueWithoutNotify(value);
        ShowOnBinder(*slider);
    }
}

// The pairing of field and slider is spelled out here, in RecordValues and in updatevalues. A new
// setting needs the same pair in all three, or the panel would seed one field and show another.
void SettingsPanelController::Init() {
    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    GameData& d = *data;
    SettingsData& s = d.Settings;
    s.manualTimeScale = ReadAndShow(timescaleSlider);
    s.secIntervalBetweenSpawns = ReadAndShow(numOfCustomersPerSecSlider);
    s.delayTimerIncementer = ReadAndShow(numOfCustomersINCSlider);
    s.delayPerTable = ReadAndShow(delayPerTableSlider);
    s.delayPerServed = ReadAndShow(delayPerServedSlider);
    s.delayServedMost = ReadAndShow(delayServedMostSlider);
    s.cookTimeAdust = ReadAndShow(cookTimeAdustSlider);
    s.cEcoAdjust = ReadAndShow(cecoAdjustSecSlider);
    s.mEcoAdjust = ReadAndShow(mecoAdjustSecSlider);
    s.kEcoAdjust = ReadAndShow(kecoAdjustSecSlider);
    s.rEcoAdjust = ReadAndShow(recoAdjustSecSlider);
    s.iEcoAdjust = ReadAndShow(iecoAdjustSecSlider);
    s.incomeAdjust = ReadAndShow(incomeAdjustSlider);
    d.mergeCostBASE = ReadAndShow(mergeCostSlider);
    d.chefCostBASE = ReadAndShow(buyChefSlider);
    d.kitchenUpCostBASE = ReadAndShow(kitchenCostSlider);
    d.resUpCostBASE = ReadAndShow(resCostSlider);
    d.incomeCostBASE = ReadAndShow(incomeCOstSlider);
    // Lists of a foreign record shorter than five grow to five, so every level has its entry.
    const auto seed = [](std::vector<float>& list, const std::vector<SliderRef>& sliders, std::size_t i) {
        // A slider list shorter than five leaves the entries past its end as they were, but an
        // empty reference within the list writes 0.
        if (i >= sliders.size()) return;
        // Growing by one is enough because i rises from 0: an empty list has 1, 2, 3, 4 and then 5
        // entries. A longer list is never cut.
        if (list.size() <= i) list.resize(i + 1);
        list[i] = ReadAndShow(sliders[i]);
    };
    for (std::size_t i = 0; i < 5; ++i) {
        seed(s.chefLvlSpeed, chefLvlSpeedSliders, i);
        seed(s.foodCookTime, foodCookTimeSliders, i);
        seed(s.sellPrice, sellPriceSlider, i);
        seed(s.customerWaitTime, customerWaitSliders, i);
    }
}

void SettingsPanelController::updatevalues() {
    const auto& data = GlobalVariables::GameData;
    if (!data) return;
    // Moving the sliders to the record's values writes them back through their handlers; that is the
    // panel showing the record, not a player's change, so it is not dispatched.
    showingRecord_ = true;
    // The destructor clears the flag on every way out, an exception from a handler included. If it
    // stayed set, later moves by the player would skip the dispatcher.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{showingRecord_};
    GameData& d = *data;
    SettingsData& s = d.Settings;
    // Runs against the direction of the lines below: a time scale stored earlier is replaced by
    // the slider's. The slider does not move, so no handler runs for it.
    s.manualTimeScale = ReadAndShow(timescaleSlider);
    // Each value is read before its slider moves: the move runs handlers that write the record.
    SetAndShow(numOfCustomersPerSecSlider, s.secIntervalBetweenSpawns);
    SetAndShow(numOfCustomersINCSlider, s.delayTimerIncementer);
    SetAndShow(delayPerTableSlider, s.delayPerTable);
    SetAndShow(delayPerServedSlider, s.delayPerServed);
    SetAndShow(delayServedMostSlider, s.delayServedMost);
    SetAndShow(cookTimeAdustSlider, s.cookTimeAdust);
    SetAndShow(cecoAdjustSecSlider, s.cEcoAdjust);
    SetAndShow(mecoAdjustSecSlider, s.mEcoAdjust);
    SetAndShow(kecoAdjustSecSlider, s.kEcoAdjust);
    SetAndShow(recoAdjustSecSlider, s.rEcoAdjust);
    SetAndShow(iecoAdjustSecSlider, s.iEcoAdjust);
    SetAndShow(incomeAdjustSlider, s.incomeAdjust);
    SetAndShow(mergeCostSlider, d.mergeCostBASE);
    SetAndShow(buyChefSlider, d.chefCostBASE);
    SetAndShow(kitchenCostSlider, d.kitchenUpCostBASE);
    SetAndShow(resCostSlider, d.resUpCostBASE);
    SetAndShow(incomeCOstSlider, d.incomeCostBASE);
    // The entry is passed on by value, so a handler that writes the same entry during the move
    // cannot change the number being set.
    const auto show = [](const std::vector<float>& list, const std::vector<SliderRef>& sliders, std::size_t i) {
        if (i < sliders.size() && i < list.size()) SetAndShow(sliders[i], list[i]);
    };
    for (std::size_t i = 0; i < 5; ++i) {
        show(s.chefLvlSpeed, chefLvlSpeedSliders, i);
        show(s.foodCookTime, foodCookTimeSliders, i);
        show(s.sellPrice, sellPriceSlider, i);
        show(s.customerWaitTime, customerWaitSliders, i);
    }
}

// Each handler names the record field it tunes. The level is left at its default 0, which marks a
// single value and not a list entry.
void SettingsPanelController::OnTimeScaleChange(float value) { Tune("manualTimeScale", value); }
void SettingsPanelController::OnCustomerSpeedChange(float value) { Tune("secIntervalBetweenSpawns", value); }
void SettingsPanelController::OnCustomerIncSpeedChange(float value) { Tune("delayTimerIncementer", value); }
void SettingsPanelController::OnDelayPerTableChange(float value) { Tune("delayPerTable", value); }
void SettingsPanelController::OnDelayPerServedChange(float value) { Tune("delayPerServed", value); }
void SettingsPanelController::OnDelayServedMostChange(float value) { Tune("delayServedMost", value); }
void SettingsPanelController::OnCookSpeedChange(float value) { Tune("cookTimeAdust", value); }
void SettingsPanelController::OnMEcoChange(float value) { Tune("mEcoAdjust", value); }
void SettingsPanelController::OnCEcoChange(float value) { Tune("cEcoAdjust", value); }
void SettingsPanelController::OnREcoChange(float value) { Tune("rEcoAdjust", value); }
void SettingsPanelController::OnKEcoChange(float value) { Tune("kEcoAdjust", value); }
void SettingsPanelController::OnIEcoChange(float value) { Tune("iEcoAdjust", value); }
void SettingsPanelController::OnIncomeChange(float value) { Tune("incomeAdjust", value); }

void SettingsPanelController::OnMergeCostChange(float value) { Tune("mergeCostBASE", value); }

void SettingsPanelController::OnBuyCostChange(float value) { Tune("chefCostBASE", value); }

void SettingsPanelController::OnKitchenCOstChange(float value) { Tune("kitchenUpCostBASE", value); }

void SettingsPanelController::OnResCostChange(float value) { Tune("resUpCostBASE", value); }

void SettingsPanelController::OnIncomeCOstChange(float value) { Tune("incomeCostBASE", value); }

// A per-level change takes two calls, and the argument type picks the overload. Moving the third
// chef slider to 2.5 first stores 2.5 in sliderValue, then the call with 3 runs
// Tune("chefLvlSpeed", 2.5, 3). All four lists share sliderValue, so the level form must follow
// its value form before another per-level slider reports.
void SettingsPanelController::OnChefSpeedChange(float value) { sliderValue = value; }
void SettingsPanelController::OnChefSpeedChange(int level) { Tune("chefLvlSpeed", sliderValue, level); }
void SettingsPanelController::OnFoodCookTimeChange(float value) { sliderValue = value; }
void SettingsPanelController::OnFoodCookTimeChange(int foodlevel) { Tune("foodCookTime", sliderValue, foodlevel); }
void SettingsPanelController::OnSellPriceChange(float value) { sliderValue = value; }
void SettingsPanelController::OnSellPriceChange(int foodlevel) { Tune("sellPrice", sliderValue, foodlevel); }
void SettingsPanelController::OnCusWaitChange(float value) { sliderValue = value; }
void SettingsPanelController::OnCusWaitChange(int foodlevel) { Tune("customerWaitTime", sliderValue, foodlevel); }

void SettingsPanelController::DisableAllPanels() {
    SetActive(SettingsPanel, false);
    SetActive(CameraSettingsPanel, false);
    SetActive(ControlSettingsPanel, false);
}

void SettingsPanelController::OnSettingsButtonClicked() {
    // Hides the camera and control pages as well, so the main page does not open on top of one
    // left showing.
    DisableAllPanels();
    SetActive(GamePlayCanvas, false);
    SetActive(SettingsPanel, true);
    ChangeGameState(GameStates::SETTINGS);
}

void SettingsPanelController::OnSettingsButtonClosed() {
    DisableAllPanels();
    SetActive(GamePlayCanvas, true);
    if (ReloadTheScene) {
        // Cleared before the restart, so one request leads to one restart and a later close
        // returns to play.
        ReloadTheScene = false;
        if (LevelManager* levels = LevelManager::Instance.get())
            levels->LoadLevelManually(-1);
        else
            LoadBootScene();  // a scene without a level manager restarts the same way
    } else {
        ChangeGameState(GameStates::PLAYING);
    }
    // Reached on both paths, so tuned values are saved even when a restart was just requested.
    SaveRecord();
}

// Swaps pages only: the game state and the in-play interface stay as the settings button left
// them. With the main page hidden, update pauses until it is shown again.
void SettingsPanelController::OnCameraSettingsButtonClicked() {
    DisableAllPanels();
    SetActive(CameraSettingsPanel, true);
}

// Goes back to the main page, not to play; saving waits until that page is closed.
void SettingsPanelController::OnCameraSettingsPanelClosed() {
    DisableAllPanels();
    SetActive(SettingsPanel, true);
}

void SettingsPanelController::OnCameraSettingsResetButtonClicked() {
    // The reference only decides whether there is a camera to reset; the reset itself goes through
    // the action.
    if (!CameraSettings) return;
    ActionDispatcher::Current().Execute(ActionWords::kCameraSetting, {"reset"});
}

void SettingsPanelController::OnControlSettingsButtonClicked() {
    DisableAllPanels();
    SetActive(ControlSettingsPanel, true);
}

void SettingsPanelController::OnControllSettingsPanelClosed() {
    DisableAllPanels();
    SetActive(SettingsPanel, true);
}

void SettingsPanelController::OnResetGameButtonClicked() {
    DisableAllPanels();
    // A successful action leaves nothing more to do here. The steps below are the fallback for a
    // failed one: they reset the camera settings and restart, but leave the progress alone.
    if (ActionDispatcher::Current().Execute(ActionWords::kResetProgress).ok()) return;
    engine::Log::warning("SettingsPanelController: no save controller; progress not reset");
    ::CameraSettings* camera = CameraSettings.get();
    if (camera) {
        camera->ResetCameraSettings();
        camera->SetCameraValues();
    }
    LoadBootScene();
}

// Here a player's change parts from the panel's own. While updatevalues moves the sliders, the
// value goes straight into the session state and no action is issued; otherwise it becomes a
// `tune` action. After a player's move, update compares the record with shown_ and sets the slider
// to what was actually stored.
void SettingsPanelController::Tune(const char* field, float value, int level) {
    // This calls the session state's Tune, not this method, so it does not recurse.
    if (showingRecord_)
        GameSession::Of(sceneObject().scene().world()).State.Tune(field, value, level);
    else
        ActionDispatcher::Current().Execute(ActionWords::kTune, ActionWords::Tune(field, value, level));
}

void SettingsPanelController::AddMoneySettingsButtonz() { ActionDispatcher::Current().Execute(ActionWords::kAddMoney); }

void SettingsPanelController::ChangeGameState(GameStates state) {
    if (!GameStateAdapter) GameStateAdapter = std::make_shared<::GameStateAdapter>();
    GameStateAdapter->ChangeGameState(state);
}

// Without a save controller the tuned values stay in memory, and closing the panel still
// completes.
void SettingsPanelController::SaveRecord() {
    if (SaveLoadController* save = SaveLoadController::Instance.get())
        save->SaveGameData();
    else
        engine::Log::warning("SettingsPanelController: no save controller; record not saved");
}

void SettingsPanelController::LoadBootScene() { sceneObject().scene().world().loadScene(kBootScene); }
