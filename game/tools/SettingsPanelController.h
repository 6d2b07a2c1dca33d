#pragma once
// The tuning panel: sliders for every economy value of the game record, the camera and control pages,
// and buttons to reset all progress, add money and restart from the boot scene.
//
// The sliders' authored values are the economy's starting values: 0.1 s (game time) after the panel's
// first frame, a record that was never seeded takes them (Init); a seeded record is shown on the sliders
// instead (updatevalues), which moves them and so runs their change handlers. While the panel is open the
// game state is SETTINGS and the in-play interface is hidden; closing it saves the record.
//
// The page builder binds each slider's change event to its handler below; a per-level slider calls the
// value form and then the level form with its fixed level (element i is level i + 1). A player's slider
// move and the reset are player actions (`tune`, `reset-progress`); seeding a record is not. From the
// delayed start on, the open page shows the record's values again whenever they change (a script's
// `tune`, a reset), without running any handler.
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "game/flow/GameStateAdapter.h"
#include "game/flow/GameStates.h"
#include "game/tools/CameraSettings.h"

class SettingsPanelController : public engine::Behaviour<SettingsPanelController> {
public:
    using SliderRef = engine::Ref<engine::Slider>;

    engine::Ref<engine::SceneObject> GamePlayCanvas;
    engine::Ref<engine::SceneObject> SettingsPanel;
    engine::Ref<engine::SceneObject> CameraSettingsPanel;
    engine::Ref<engine::SceneObject> ControlSettingsPanel;
    engine::Ref<::CameraSettings> CameraSettings;
    // Set by the level-number field; closing the panel then restarts from the boot scene.
    bool ReloadTheScene = false;
    // Made on the first frame (or by the first state change before it).
    std::shared_ptr<::GameStateAdapter> GameStateAdapter;
    // The last value a per-level slider handed over; its level form writes it.
    float sliderValue = 0;

    SliderRef timescaleSlider;
    SliderRef numOfCustomersPerSecSlider;
    SliderRef numOfCustomersINCSlider;
    SliderRef delayPerTableSlider;
    SliderRef delayPerServedSlider;
    SliderRef delayServedMostSlider;
    SliderRef cookTimeAdustSlider;
    SliderRef cecoAdjustSecSlider;
    SliderRef mecoAdjustSecSlider;
    SliderRef kecoAdjustSecSlider;
    SliderRef recoAdjustSecSlider;
    SliderRef iecoAdjustSecSlider;
    SliderRef incomeAdjustSlider;
    SliderRef mergeCostSlider;
    SliderRef buyChefSlider;
    SliderRef kitchenCostSlider;
    SliderRef resCostSlider;
    SliderRef incomeCOstSlider;
    // One slider per chef level or dish; element i stands for level or dish i + 1.
    std::vector<SliderRef> chefLvlSpeedSliders;
    std::vector<SliderRef> foodCookTimeSliders;
    std::vector<SliderRef> sellPriceSlider;
    std::vector<SliderRef> customerWaitSliders;

    static void describe(engine::TypeBuilder<SettingsPanelController>& t) {
        t.method("DelayStart", &SettingsPanelController::DelayStart);
    }

    // Makes the state adapter, then calls DelayStart after 0.1 s.
    void start() override;
    // While the main page is open: the sliders show the record's values as they stand.
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // Seeds a never-seeded record (Init) or shows the record's values (updatevalues).
    void DelayStart();
    // The sliders' values into the record, each shown as text; no slider moves. The current prices are
    // left as they are.
    void Init();
    // The record's values onto the sliders (the time-scale slider is read instead: its value wins).
    void updatevalues();

    void OnTimeScaleChange(float value);
    void OnCustomerSpeedChange(float value);
    void OnCustomerIncSpeedChange(float value);
    void OnDelayPerTableChange(float value);
    void OnDelayPerServedChange(float value);
    void OnDelayServedMostChange(float value);
    void OnCookSpeedChange(float value);
    void OnMEcoChange(float value);
    void OnCEcoChange(float value);
    void OnREcoChange(float value);
    void OnKEcoChange(float value);
    void OnIEcoChange(float value);
    void OnIncomeChange(float value);

    // Each stores the new base price and recomputes the current price from it (fractions kept).
    void OnMergeCostChange(float value);
    void OnBuyCostChange(float value);
    void OnKitchenCOstChange(float value);
    void OnResCostChange(float value);
    void OnIncomeCOstChange(float value);

    // Value form: keeps the value in sliderValue. Level form (1..5): writes sliderValue into that level's
    // entry; a level outside the list changes nothing.
    void OnChefSpeedChange(float value);
    void OnChefSpeedChange(int level);
    void OnFoodCookTimeChange(float value);
    void OnFoodCookTimeChange(int foodlevel);
    void OnSellPriceChange(float value);
    void OnSellPriceChange(int foodlevel);
    void OnCusWaitChange(float value);
    void OnCusWaitChange(int foodlevel);

    void OnSettingsButtonClicked();
    void OnSettingsButtonClosed();
    void OnCameraSettingsButtonClicked();
    void OnCameraSettingsPanelClosed();
    void OnCameraSettingsResetButtonClicked();
    void OnControlSettingsButtonClicked();
    void OnControllSettingsPanelClosed();
    void OnResetGameButtonClicked();
    void AddMoneySettingsButtonz();

    // Hides the three pages (not the in-play interface).
    void DisableAllPanels();

    // The money one press of the add-money button gives (through the add-money action).
    static constexpr int kAddedMoney = 100000;
    // Boot scene: where reset and reload start again.
    static constexpr int kBootScene = 0;

private:
    // A slider's change as the tuning action (level 0: a single value).
    void Tune(const char* field, float value, int level = 0);
    void ChangeGameState(GameStates state);
    void SaveRecord();
    void LoadBootScene();

    // Every slider with its record value, in the order updatevalues shows them.
    std::vector<std::pair<engine::Slider*, float>> RecordValues() const;

    bool showingRecord_ = false;  // updatevalues is moving the sliders
    bool started_ = false;        // DelayStart ran: the sliders stand for the record
    std::vector<float> shown_;    // what RecordValues gave when the sliders were last brought to it
};
