#pragma once
// Lays the HUD out for the canvas it has: the screen's shape and the player's UI scale leave a canvas of
// another width and height in reference units, and every control keeps its size (times the UI scale)
// while the rows rearrange to stay inside the screen and its safe area (UiSystem::safeArea):
// - the top bar: retry on the left, the player's settings on the right, the money plate between them as
//   wide as fits (at most its authored 520), the level plate under it; a designers' build puts Win and
//   Fail under retry and the tuning button under the settings;
// - the upgrades along the bottom: one row of five where it fits, else a row of three with the other two
//   above it;
// - the speed-up button on the right above the upgrades, the speed-up hint beside it where there is room,
//   else above it; the level's goal under the level plate, the card of its targets and the save notice
//   under that, the notice of customers leaving for want of a chair above the speed-up's row;
// - on the main menu, the title card as wide as fits, under the top bar, and the tap-to-play plate
//   between it and the bottom.
// It lays out again whenever the canvas size or the safe area changes.
#include <optional>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Rect.h"
#include "engine/ui/RectTransform.h"

namespace content {

class HudLayout : public engine::Behaviour<HudLayout> {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> retry, playerSettings, money, level, win, fail, speedUp, hint, saveNotice;
    // The level's goal under the level plate with its targets' card below it, and the notice of customers
    // leaving for want of a chair above the speed-up's row.
    engine::Ref<engine::RectTransform> goal, goalTargets, noSeatNotice;
    // The main menu's title card (with its icon standing out above it) and its tap-to-play plate.
    engine::Ref<engine::RectTransform> titleCard, tapToPlay;
    std::vector<engine::Ref<engine::RectTransform>> upgrades;  // in slot order, left to right
    // The tuning panel's button, built after the HUD and handed over by its builder.
    engine::Ref<engine::RectTransform> tune;

    // How many upgrade buttons share the bottom row now (5, or 3 with two above).
    int upgradesPerRow() const { return perRow_; }

    void awake() override;
    void update() override;
    void remapRefs(const engine::CloneMap& map) override;

    // The layout for a canvas of `size` reference units with the safe area's insets (reference units).
    void Layout(engine::Vec2 size, const engine::Rect& insets);

private:
    void LayoutIfChanged();
    std::optional<engine::Vec2> laidFor_;
    std::optional<engine::Rect> insetsFor_;
    int perRow_ = 5;
    bool tuneLaid_ = false;
};

}  // namespace content
