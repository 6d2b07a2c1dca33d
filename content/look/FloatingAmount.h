#pragma once
// The amount a customer paid, floating up from the coin burst and fading out: the burst's "Amount" child
// holds the paid whole number in its text label (the game writes it there); this shows it as the money
// counter writes money ("+16", "+1.50K") on a world label with a dark plate, rising and fading over the
// burst's play. Purely cosmetic: it moves only its own object and reads the game's label.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class World;
}

namespace content {

class FloatingAmount : public engine::Behaviour<FloatingAmount> {
public:
    float rise = 1.2f;       // metres climbed over the play
    float fadeFrom = 0.55f;  // share of the play after which it fades out
    engine::Color color{1, 0.88f, 0.4f, 1};
    engine::Color backplate{0.16f, 0.11f, 0.07f, 0.94f};

    // "16" -> "+16", "1500" -> "+1.50K"; a text that is not a whole number stays as it is.
    static std::string Caption(const std::string& paid);
    // Height over the start (metres) and opacity at `progress` (0 to 1) of the play.
    engine::Vec2 riseAndOpacity(float progress) const;

    void onEnable() override;
    void lateUpdate() override;

private:
    void show();
};

class ContentFile;
class LoadedContent;

// data/effects.json "amount" as read and checked.
struct FloatingAmountLook {
    float rise = 1.2f;
    float fadeFrom = 0.55f;
    engine::Color color{1, 0.88f, 0.4f, 1};
    engine::Color backplate{0.16f, 0.11f, 0.07f, 0.94f};
    float pixelSize = 40;

    static FloatingAmountLook Read(const ContentFile& effects);
    static const FloatingAmountLook& Of(LoadedContent& content);
};

// Puts the floating amount on an effect's "Amount" child, dressed from the world's data/effects.json
// "amount".
void DressFloatingAmount(engine::World& world, engine::SceneObject& amount);

}  // namespace content
