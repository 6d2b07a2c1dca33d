/*
 * Creates the widgets for the level goal, the no-seat notice, the welcome-back panel and the level
 * complete figures, and connects each set to the game component that works with it. A builder
 * makes images and texts, adds the component to a scene object and stores the widgets' addresses
 * in its fields; where there are buttons, it binds them to the component's handlers. BuildLevelHud
 * runs three of these builders and returns the rects of the goal bar, its targets card and the
 * notice, so that a caller can place them. BuildLevelCompleteFigures stands apart and fills a card
 * that its caller already has.
 */
#include "content/ui/LevelHudBuilder.h"

#include <string>

#include "content/ui/UiBuilder.h"
#include "content/ui/UiIcons.h"
#include "content/ui/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLook.h"
#include "game/economy/LevelCompleteFigures.h"
#include "game/economy/LevelGoalBar.h"
#include "game/economy/NoSeatNotice.h"
#include "game/economy/WelcomeBack.h"
#include "game/flow/ButtonBinding.h"

namespace content {

namespace {

using engine::Vec2;

// The same sizes as kGoalBar and kGoalTargets in HudLayout.cpp, whose layout writes its own size
// to the rects it places. Change them together, or the parts built here no longer suit the plate
// and card around them.
constexpr Vec2 kGoalPlate{460, 64};
constexpr Vec2 kGoalTargetsCard{640, 420};
// Room for a 44 high caption at the top and a 14 high bar standing 14 above the row's foot: 78 -
// 44 - 28 leaves 6 between them.
constexpr float kTargetRowHeight = 78;

engine::RectTransform* RectOfLevelHud(engine::Component& c) { return c.sceneObject().getComponent<engine::RectTransform>(); }

// A rounded bar: its dark track and the fill over it, filled from the left.
engine::Image& MakeLevelBar(engine::Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 offset,
                       engine::Color track, engine::Color fill) {
    // Neither image takes raycasts, so a tap on the bar reaches the button behind it. Keep the
    // "Track" and "Fill" endings: BuildGoal finds both parts by these names and uses the result
    // without a null check.
    engine::Image& back = MakeImage(parent, name + "Track", anchor, size, offset, track);
    back.raycastTarget = false;
    back.sceneObject().addComponent<engine::UiLook>().cornerRadius = size.y * 0.5f;
    engine::Image& bar = MakeImage(parent, name + "Fill", anchor, size, offset, fill);
    bar.raycastTarget = false;
    // Progress shows through the fill amount while the rect keeps its full size, so track and fill
    // can share one geometry. At 0 the bar is empty until a value is set.
    bar.type = engine::Image::Type::Filled;
    bar.fillMethod = engine::Image::FillMethod::Horizontal;
    bar.setFillAmount(0);
    bar.sceneObject().addComponent<engine::UiLook>().cornerRadius = size.y * 0.5f;
    return bar;
}

void BuildGoal(engine::Transform& playing, LevelHud& hud) {
    const UiKit& kit = UiKit::Get();
    // The bar itself is the tap target: a plate that is a button.
    engine::Image& plate = MakeImage(playing, "GoalBar", {0.5f, 1}, kGoalPlate, {0, -300}, kit.plate);
    auto& look = plate.sceneObject().addComponent<engine::UiLook>();
    look.cornerRadius = kGoalPlate.y * 0.5f;
    engine::Button& tap = plate.sceneObject().addComponent<engine::Button>();
    tap.clickSound = "click";
    auto& bar = plate.sceneObject().addComponent<LevelGoalBar>();
    bar.Bar = &plate.sceneObject();
    bar.FillColor = kit.accent;
    bar.MetColor = kit.patienceFull;
    // An edge anchor hangs the element from that edge: the label from the left, the bar from the right.
    bar.Label = &MakeText(plate.transform(), "GoalBarText", "Goal", {0, 0.5f}, {190, 48}, {26, 0}, 32, kit.onPlate, true);
    bar.Label->alignment = engine::TextAnchor::MiddleLeft;
    bar.Fill = &MakeLevelBar(plate.transform(), "GoalBarProgress", {1, 0.5f}, {210, 22}, {-28, 0}, {0, 0, 0, 0.45f}, kit.accent);
    // The bar takes what the label leaves of the plate, however wide the layout makes it.
    for (const char* part : {"GoalBarProgressTrack", "GoalBarProgressFill"}) {
        // Both parts were made 210 wide; anchored to the plate's two ends they follow its width
        // instead. The label ends at 26 + 190 = 216 and 28 stays free on the right. On a 460 plate
        // the width is 460 - 244 = 216 and the centre 230 + 94 = 324, so the bar runs from 216 to
        // 432. Track and fill need identical values, or the fill would slide off its track.
        auto* rt = plate.sceneObject().findChild(part)->getComponent<engine::RectTransform>();
        rt->anchorMin = {0, 0.5f};
        rt->anchorMax = {1, 0.5f};
        rt->pivot = {0.5f, 0.5f};
        rt->sizeDelta = {-(26 + 190 + 28), 22};
        rt->anchoredPosition = {(26 + 190 - 28) * 0.5f, 0};
    }
    BindButton(tap, bar, &LevelGoalBar::OnGoalClicked);
    hud.goalBar = RectOfLevelHud(plate);

    // The targets, on a card under the bar; a tap on the card closes it again.
    engine::Image& card = MakeCard(playing, "GoalTargetsCard", {0.5f, 1}, kGoalTargetsCard, {0, -560});
    engine::Button& close = card.sceneObject().addComponent<engine::Button>();
    close.clickSound = "click";
    // The same handler as the plate's own button, so OnGoalClicked has to serve both for opening
    // the card and for closing it.
    BindButton(close, bar, &LevelGoalBar::OnGoalClicked);
    MakeText(card.transform(), "GoalTargetsTitle", "Level goal", {0.5f, 1}, {560, 60}, {0, -50}, 42, kit.onCard, true);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "GoalTarget" + std::to_string(i + 1);
        engine::SceneObject& row = MakePanel(card.transform(), name);
        auto* rt = row.getComponent<engine::RectTransform>();
        // Each row starts one row height below the last, at -110, -188, -266 and -344, and is 560
        // wide, 80 less than the card.
        rt->anchorAt({0.5f, 1}, {kGoalTargetsCard.x - 80, kTargetRowHeight}, {0, -110 - kTargetRowHeight * static_cast<float>(i)});
        LevelGoalBar::TargetRow r;
        r.row = &row;
        // Caption (330) and value (230) together take exactly the row's 560, so widening one means
        // narrowing the other.
        r.caption = &MakeText(row.transform(), name + "Caption", "", {0, 1}, {330, 44}, {0, 0}, 34, kit.onCard);
        r.caption->alignment = engine::TextAnchor::MiddleLeft;
        r.value = &MakeText(row.transform(), name + "Value", "", {1, 1}, {230, 44}, {0, 0}, 34, kit.onCard, true);
        r.value->alignment = engine::TextAnchor::MiddleRight;
        r.fill = &MakeLevelBar(row.transform(), name + "Bar", {0.5f, 0}, {kGoalTargetsCard.x - 80, 14}, {0, 14},
                          {kit.cardOutline.r, kit.cardOutline.g, kit.cardOutline.b, 0.25f}, kit.accent);
        // This stores a copy of `r`, so its fields must be set before this point; the copy points
        // at the same widgets.
        bar.Rows.push_back(r);
    }
    // Starts closed. The LevelGoalBar sits on the plate and not on this card, so hiding the card
    // leaves the component's own object active.
    card.sceneObject().setActive(false);
    bar.TargetsCard = &card.sceneObject();
    hud.goalTargets = RectOfLevelHud(card);
}

void BuildNoSeatNotice(engine::Transform& playing, LevelHud& hud) {
    const UiKit& kit = UiKit::Get();
    engine::Image& plate = MakePlate(playing, "NoSeatNoticePlate", {0.5f, 0}, {640, 72}, {0, 620});
    MakeIcon(plate.transform(), "NoSeatNoticeIcon", kIconTables, {0, 0.5f}, {52, 52}, {46, 0}).color = kit.accent;
    // Centred 44 right of the middle, the 500 wide line spans 114 to 614 of the 640 plate and
    // leaves the left end to the icon.
    engine::Text& line = MakeText(plate.transform(), "NoSeatNoticeText", NoSeatNotice::Line(1), {0.5f, 0.5f},
                                  {500, 56}, {44, 0}, 34, kit.onPlate, true);
    // On the panel, which stays active while the notice's plate comes and goes.
    auto& notice = playing.sceneObject().addComponent<NoSeatNotice>();
    notice.Plate = &plate.sceneObject();
    notice.NoticeText = &line;
    plate.sceneObject().setActive(false);
    hud.noSeatNotice = RectOfLevelHud(plate);
}

void BuildWelcomeBack(engine::Transform& canvas, engine::Transform& playing, const AwayRules& away) {
    const UiKit& kit = UiKit::Get();
    engine::SceneObject& panel = MakePanel(playing, "WelcomeBackPanel");
    MakeScrim(panel.transform(), "WelcomeBackScrim");
    // Top down (the card is 920 high): the chef standing out above it, the greeting, how long the player was
    // away, the amount with what time away earns under it, and the buttons.
    engine::Transform& card = MakeCard(panel.transform(), "WelcomeBackCard", {0.5f, 0.5f}, {860, 920}, {0, 0}).transform();
    MakeIcon(card, "WelcomeBackIcon", kIconChef, {0.5f, 1}, {190, 190}, {0, 70});
    MakeText(card, "WelcomeBackTitle", "Welcome back!", {0.5f, 1}, {780, 100}, {0, -135}, 80, kit.onCard, true);
    // Each offset from the top is the previous one plus that element's height and a gap: 135 + 100
    // + 10 = 245 here, 245 + 90 + 25 = 360 for the plate, 360 + 130 + 15 = 505 for the rule. A
    // taller element pushes down those after it.
    engine::Text& awayText = MakeText(card, "WelcomeBackAwayText", "", {0.5f, 1}, {740, 90}, {0, -245}, 36, kit.onCard);
    // The amount on a dark plate with its coin, as the money counter shows money.
    engine::Image& amountPlate = MakePlate(card, "WelcomeBackAmountPlate", {0.5f, 1}, {560, 130}, {0, -360});
    MakeIcon(amountPlate.transform(), "WelcomeBackCoin", kIconCoin, {0, 0.5f}, {96, 96}, {28, 0});
    engine::Text& amount = MakeText(amountPlate.transform(), "WelcomeBackAmountText", "", {0.5f, 0.5f}, {380, 110},
                                    {50, 0}, 76, kit.accent, true);
    engine::Text& rule = MakeText(card, "WelcomeBackRuleText", "", {0.5f, 1}, {760, 50}, {0, -505}, 30, kit.onCard);
    // The buttons are measured from the card's foot instead. Collect reaches 200 + 150 = 350 above
    // it, which is 570 below the top of the 920 card and 15 under the rule's line.
    engine::Button& collect =
        MakeButton(card, "WelcomeBackCollectButton", "Collect", {0.5f, 0}, {460, 150}, {0, 200}, ButtonStyle::Success, kIconCoin);
    engine::Button& later = MakeButton(card, "WelcomeBackLaterButton", "Later", {0.5f, 0}, {260, 96}, {0, 70}, ButtonStyle::Secondary);
    // On the canvas, which is always active: the time away is counted as the restaurant opens, before a
    // save could stamp the record anew, whichever screen shows.
    auto& welcome = canvas.sceneObject().addComponent<WelcomeBack>();
    welcome.Rules = away;
    // The panel is a child of `playing`, so it can be seen only while that screen is active,
    // though the component sits on the canvas.
    welcome.Panel = &panel;
    welcome.AmountText = &amount;
    welcome.AwayText = &awayText;
    welcome.RuleText = &rule;
    BindButton(collect, welcome, &WelcomeBack::OnCollectClicked);
    BindButton(later, welcome, &WelcomeBack::OnLaterClicked);
}

}  // namespace

LevelHud BuildLevelHud(engine::Transform& canvas, engine::Transform& playing, const AwayRules& away) {
    LevelHud hud;
    BuildGoal(playing, hud);
    BuildNoSeatNotice(playing, hud);
    // Adds nothing to `hud`: its card is centred in its own panel, so there is no rect to hand
    // out.
    BuildWelcomeBack(canvas, playing, away);
    return hud;
}

void BuildLevelCompleteFigures(engine::Transform& card) {
    const UiKit& kit = UiKit::Get();
    auto& figures = card.sceneObject().addComponent<LevelCompleteFigures>();
    figures.TitleText = &MakeText(card, "LevelCompleteText", "Level complete!", {0.5f, 1}, {780, 120}, {0, -170}, 80,
                                  kit.onCard, true);
    // `text` is a pointer to member: it names the field of LevelCompleteFigures that receives the
    // row's value text. A new row needs such a field as well as a name and caption.
    const struct {
        const char* name;
        const char* caption;
        engine::Ref<engine::Text> LevelCompleteFigures::*text;
    } rows[] = {{"Time", "Time played", &LevelCompleteFigures::TimeText},
                {"Served", "Customers served", &LevelCompleteFigures::ServedText},
                {"Earned", "Money earned", &LevelCompleteFigures::EarnedText},
                {"Best", "Best time", &LevelCompleteFigures::BestText}};
    // The title ends at 170 + 120 = 290, so the first row starts 20 below it. Steps of 96 under 84
    // high rows leave gaps of 12, and the fourth row starts at -598.
    float y = -310;
    for (const auto& r : rows) {
        engine::Image& row = MakeImage(card, std::string("LevelComplete") + r.name + "Row", {0.5f, 1}, {740, 84}, {0, y},
                                       {kit.cardOutline.r, kit.cardOutline.g, kit.cardOutline.b, 0.1f});
        row.raycastTarget = false;
        row.sceneObject().addComponent<engine::UiLook>().cornerRadius = 24;
        engine::Text& caption = MakeText(row.transform(), std::string("LevelComplete") + r.name + "Caption", r.caption,
                                         {0, 0.5f}, {400, 60}, {30, 0}, 38, kit.onCard);
        caption.alignment = engine::TextAnchor::MiddleLeft;
        engine::Text& value = MakeText(row.transform(), std::string("LevelComplete") + r.name + "Text", "", {1, 0.5f},
                                       {290, 60}, {-30, 0}, 40, kit.onCard, true);
        value.alignment = engine::TextAnchor::MiddleRight;
        // `value` refers to the component on the scene object, so its address stays good after
        // this pass of the loop.
        figures.*(r.text) = &value;
        y -= 96;
    }
}

}  // namespace content
