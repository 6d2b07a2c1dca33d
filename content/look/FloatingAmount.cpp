/*
 * Shows a paid amount on a world label that climbs and fades with the play of the particle effect
 * on its parent. DressFloatingAmount adds the behaviour and its label with the look read from
 * data/effects.json. From then on show, run on enable and in each late update, derives position,
 * caption and opacity afresh from the effect's progress, so no timer is kept here and a replayed
 * burst starts over by itself.
 */
#include "content/look/FloatingAmount.h"

#include <algorithm>
#include <charconv>

#include "content/common/ContentFile.h"
#include "content/common/LoadedContent.h"
#include "content/look/LookData.h"
#include "content/ui/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldLabel.h"
#include "game/economy/MoneyFormat.h"

namespace content {

// The whole text must parse as a 32-bit integer. "16 " leaves a character over, "+16" is refused
// by from_chars and "3000000000" overflows, so all three come back unchanged. A negative amount
// gets no plus sign.
std::string FloatingAmount::Caption(const std::string& paid) {
    int32_t amount = 0;
    const char* end = paid.data() + paid.size();
    const auto [last, error] = std::from_chars(paid.data(), end, amount);
    if (paid.empty() || error != std::errc{} || last != end) return paid;
    return (amount >= 0 ? "+" : "") + MoneyFormat::MoneyLabel(amount);
}

// With the default rise 1.2 and fadeFrom 0.55, progress 0.5 gives 1.2 * 0.75 = 0.9 m at full
// opacity, and progress 0.775 gives about 1.14 m at opacity 0.5.
engine::Vec2 FloatingAmount::riseAndOpacity(float progress) const {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float eased = 1 - (1 - t) * (1 - t);  // quick out of the burst, slowing at the top
    // A fadeFrom of 1 would divide by zero, so it means no fading at all.
    const float fade = fadeFrom < 1 ? std::clamp((t - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f) : 0.0f;
    return {rise * eased, 1 - fade};
}

// Resets height and opacity at once, rather than leaving those of the last play until the next
// late update.
void FloatingAmount::onEnable() { show(); }

void FloatingAmount::lateUpdate() { show(); }

void FloatingAmount::show() {
    engine::SceneObject& self = sceneObject();
    auto* label = self.getComponent<engine::WorldLabel>();
    if (!label) return;
    const engine::Transform* parent = transform().parent();
    const auto* effect = parent ? parent->sceneObject().getComponent<engine::ParticleEffect>() : nullptr;
    // Without a playing effect on the direct parent the progress is 0: the label stands at its
    // start, fully opaque. Hiding it is not done here.
    const float progress = effect && effect->isPlaying() ? effect->normalizedTime() : 0.0f;
    const engine::Vec2 shown = riseAndOpacity(progress);
    // Overwrites all three coordinates, so an offset authored on this object is lost; put it on
    // the parent instead.
    transform().setLocalPosition({0, shown.x, 0});
    if (const auto* paid = self.getComponent<engine::Text>()) label->text = Caption(paid->text());
    // The fade scales the stored colours, not the label's current ones, whose alpha would
    // otherwise shrink further with each frame.
    label->color = {color.r, color.g, color.b, color.a * shown.y};
    label->backplate = {backplate.r, backplate.g, backplate.b, backplate.a * shown.y};
}

FloatingAmountLook FloatingAmountLook::Read(const ContentFile& effects) {
    const ContentFile e = effects.part("amount");
    auto colour = [&](const char* key) {
        engine::Color c;
        if (!ParseHexColor(e.text(key), c)) e.fail(key, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return c;
    };
    FloatingAmountLook look;
    look.rise = e.number("rise", 0, 10);
    look.fadeFrom = e.number("fadeFrom", 0, 1);
    look.color = colour("color");
    look.backplate = colour("backplate");
    look.pixelSize = e.number("pixelSize", 8, 200);
    return look;
}

const FloatingAmountLook& FloatingAmountLook::Of(LoadedContent& content) {
    return content.once<FloatingAmountLook>([](LoadedContent& c) { return Read(c.file("data/effects.json")); });
}

// Font and pixel size are set only here, while show rewrites the two colours; to recolour a live
// amount, change the FloatingAmount, not its label.
void DressFloatingAmount(engine::World& world, engine::SceneObject& amount) {
    const FloatingAmountLook& look = FloatingAmountLook::Of(LoadedContent::Of(world));
    auto& floating = amount.addComponent<FloatingAmount>();
    floating.rise = look.rise;
    floating.fadeFrom = look.fadeFrom;
    floating.color = look.color;
    floating.backplate = look.backplate;
    auto& label = amount.addComponent<engine::WorldLabel>();
    label.font = kBoldFont;
    label.pixelSize = look.pixelSize;
    label.color = floating.color;
    label.backplate = floating.backplate;
}

}  // namespace content
