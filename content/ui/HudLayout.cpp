#include "content/ui/HudLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace content {

namespace {

using engine::Vec2;

// Reference units, as the controls are authored.
constexpr float kEdge = 48;                  // from the screen's edge to a control
constexpr Vec2 kTopButton{124, 116};
constexpr float kTopGap = 16;
constexpr float kMoneyWidth = 520;
constexpr float kMoneyMinWidth = 300;
constexpr Vec2 kUpgrade{198, 250};
constexpr float kUpgradeBottom = 36;
constexpr float kUpgradeRowGap = 18;
constexpr float kUpgradeMinGap = 12;
constexpr Vec2 kSpeedUp{150, 132};
constexpr float kHintWidth = 640;
constexpr float kHintHeight = 76;
constexpr float kHintMinWidth = 560;
constexpr float kNoticeWidth = 720;
constexpr Vec2 kTitleCard{920, 400};
constexpr float kTitleIconAbove = 220;  // the chef icon stands this far above the card
constexpr Vec2 kTapToPlay{620, 140};
constexpr Vec2 kGoalBar{460, 64};
constexpr Vec2 kGoalTargets{640, 420};
constexpr float kGoalGap = 14;
constexpr Vec2 kNoSeat{640, 72};

// A fixed-size element whose `pivot` stands at `at` from the point `anchor` of its parent.
void Place(const engine::Ref<engine::RectTransform>& ref, Vec2 anchor, Vec2 at, std::optional<Vec2> size = {},
           Vec2 pivot = {0.5f, 0.5f}) {
    engine::RectTransform* r = ref.get();
    if (!r) return;
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = pivot;
    r->anchoredPosition = at;
    if (size) r->sizeDelta = *size;
}

}  // namespace

void HudLayout::awake() { LayoutIfChanged(); }

void HudLayout::update() { LayoutIfChanged(); }

void HudLayout::remapRefs(const engine::CloneMap& map) {
    map.remap(canvas);
    for (auto* r : {&retry, &playerSettings, &money, &level, &win, &fail, &speedUp, &hint, &saveNotice, &tune, &titleCard,
                    &tapToPlay, &goal, &goalTargets, &noSeatNotice})
        map.remap(*r);
    map.remapAll(upgrades);
}

void HudLayout::LayoutIfChanged() {
    const engine::Canvas* c = canvas.get();
    if (!c) return;
    engine::World& world = sceneObject().scene().world();
    const engine::UiSystem& ui = world.subsystem<engine::UiSystem>();
    const Vec2 screen = ui.screenSize();
    const float scale = c->scaleFactorFor(screen);
    if (scale <= 0) return;
    const Vec2 size = screen / scale;
    // The safe area's insets (left, bottom, right, top) in reference units.
    const engine::Rect safe = ui.safeArea(screen);
    const engine::Rect insets{safe.x / scale, safe.y / scale, std::max(0.0f, screen.x - safe.xMax()) / scale,
                              std::max(0.0f, screen.y - safe.yMax()) / scale};
    // The tuning button arrives after the HUD is built (the tuning panel's builder hands it over).
    const bool found = tune && !tuneLaid_;
    tuneLaid_ = bool(tune);
    if (!found && laidFor_ && *laidFor_ == size && insetsFor_ && insetsFor_->x == insets.x &&
        insetsFor_->y == insets.y && insetsFor_->width == insets.width && insetsFor_->height == insets.height)
        return;
    laidFor_ = size;
    insetsFor_ = insets;
    Layout(size, insets);
}

void HudLayout::Layout(Vec2 size, const engine::Rect& insets) {
    // insets: x left, y bottom, width right, height top.
    const float left = insets.x, bottom = insets.y, right = insets.width, top = insets.height;
    const float width = std::max(0.0f, size.x - left - right);
    const float middle = (left - right) * 0.5f;  // the centre of the safe width, from the canvas's centre

    // Top bar.
    const float barY = -(top + kEdge + kTopButton.y * 0.5f);
    Place(retry, {0, 1}, {left + kEdge + kTopButton.x * 0.5f, barY}, kTopButton);
    Place(playerSettings, {1, 1}, {-(right + kEdge + kTopButton.x * 0.5f), barY}, kTopButton);
    const float moneyRoom = width - 2 * (kEdge + kTopButton.x + kTopGap);
    Place(money, {0.5f, 1}, {middle, barY}, Vec2{std::clamp(moneyRoom, kMoneyMinWidth, kMoneyWidth), 116});
    Place(level, {0.5f, 1}, {middle, barY - 118});
    Place(win, {0, 1}, {left + kEdge + kTopButton.x * 0.5f, barY - 134});
    Place(fail, {0, 1}, {left + kEdge + kTopButton.x * 0.5f, barY - 234});
    Place(tune, {1, 1}, {-(right + kEdge + kTopButton.x * 0.5f), barY - 128});
    // Under the level plate, between the top bar's side columns (the designers' Win and Fail and tuning
    // buttons) where it fits there at its size, else under them.
    const float goalTop = moneyRoom >= kGoalBar.x ? barY - 118 - 33 - kGoalGap : barY - 234 - 42 - kGoalGap;
    Place(goal, {0.5f, 1}, {middle, goalTop - kGoalBar.y * 0.5f}, kGoalBar);
    Place(goalTargets, {0.5f, 1}, {middle, goalTop - kGoalBar.y - kGoalGap - kGoalTargets.y * 0.5f},
          Vec2{std::min(kGoalTargets.x, width - 2 * kEdge), kGoalTargets.y});
    Place(saveNotice, {0.5f, 1}, {middle, barY - 364 - kGoalBar.y}, Vec2{std::min(kNoticeWidth, width - 2 * kEdge), 64});

    // Main menu: the title as high as it goes below the top bar and the level plate, the tap plate below.
    {
        const float barBottom = top + kEdge + kTopButton.y + 118 - kTopButton.y * 0.5f + 33 + 24;
        const float cardHighest = size.y - barBottom - kTitleIconAbove - kTitleCard.y * 0.5f;
        const float cardY = std::min(size.y * 0.7f, cardHighest);
        Place(titleCard, {0.5f, 0}, {middle, cardY}, Vec2{std::min(kTitleCard.x, width - 2 * kEdge), kTitleCard.y});
        const float tapY = std::clamp(size.y * 0.22f, bottom + kEdge + kTapToPlay.y * 0.5f,
                                      std::max(bottom + kEdge + kTapToPlay.y * 0.5f, cardY - kTitleCard.y * 0.5f - 60 - kTapToPlay.y * 0.5f));
        Place(tapToPlay, {0.5f, 0}, {middle, tapY}, Vec2{std::min(kTapToPlay.x, width - 2 * kEdge), kTapToPlay.y});
    }

    // Upgrades: slots keep their order; five in a row where they fit with their gaps.
    const auto slots = static_cast<int>(upgrades.size());
    const bool oneRow = slots * kUpgrade.x + (slots + 1) * kUpgradeMinGap <= width;
    perRow_ = oneRow ? slots : std::min(slots, 3);
    const int rows = perRow_ > 0 ? (slots + perRow_ - 1) / perRow_ : 0;
    const float pitch = perRow_ > 0 ? width / static_cast<float>(perRow_) : 0;
    for (int i = 0; i < slots; ++i) {
        const int row = i / perRow_;
        const int inRow = std::min(perRow_, slots - row * perRow_);
        const int at = i % perRow_;
        const float x = middle + (static_cast<float>(at) - static_cast<float>(inRow - 1) * 0.5f) * pitch;
        // Placed by their foot, as authored: the tutorial's arrow stands a fixed height above it.
        const float foot = bottom + kUpgradeBottom + static_cast<float>(row) * (kUpgrade.y + kUpgradeRowGap);
        Place(upgrades[static_cast<std::size_t>(i)], {0.5f, 0}, {x, foot}, kUpgrade, {0.5f, 0});
    }
    const float rowsTop = bottom + kUpgradeBottom + static_cast<float>(rows) * kUpgrade.y +
                          static_cast<float>(std::max(0, rows - 1)) * kUpgradeRowGap;

    // The speed-up on the right above the upgrades; its hint beside it if there is room, else above.
    const float speedY = rowsTop + 28 + kSpeedUp.y * 0.5f;
    Place(speedUp, {1, 0}, {-(right + kEdge + kSpeedUp.x * 0.5f), speedY}, kSpeedUp);
    const float hintRoom = width - 2 * (kEdge + kSpeedUp.x + kTopGap);
    float hintTop = speedY + kSpeedUp.y * 0.5f;
    if (hintRoom >= kHintMinWidth) {
        Place(hint, {0.5f, 0}, {middle, speedY}, Vec2{std::min(kHintWidth, hintRoom), kHintHeight});
    } else {
        Place(hint, {0.5f, 0}, {middle, speedY + kSpeedUp.y * 0.5f + 20 + kHintHeight * 0.5f},
              Vec2{std::min(kHintWidth, width - 2 * kEdge), kHintHeight});
        hintTop += 20 + kHintHeight;
    }
    Place(noSeatNotice, {0.5f, 0}, {middle, hintTop + 24 + kNoSeat.y * 0.5f}, Vec2{std::min(kNoSeat.x, width - 2 * kEdge), kNoSeat.y});
}

}  // namespace content
