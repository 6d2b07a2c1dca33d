#include "content/restaurant/EffectTemplates.h"

#include <string>

#include "content/look/EffectLooks.h"
#include "content/look/FloatingAmount.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace content {

void RegisterEffectTemplates(engine::World& world) {
    for (const char* path : kEffectTemplatePaths) {
        const std::string p = path;
        const std::string name = p.substr(p.find('/') + 1);
        world.resources().registerTemplate(p, [name](engine::World& w) -> engine::SceneObject& {
            engine::SceneObject& t = w.createTemplate(name);
            // Plays once whenever a pool hands it out, then switches itself off and is free again.
            auto& fx = t.addComponent<engine::ParticleEffect>();
            fx.duration = name == "MoneyDollarbillBlast" ? 1.0f : 0.6f;
            DressEffect(w, t, name);
            if (name == "MoneyDollarbillBlast") {
                // The amount paid floats up with the bills.
                engine::SceneObject& label = w.createTemplate("Amount", &t.transform());
                label.addComponent<engine::Text>();
                DressFloatingAmount(w, label);
            }
            t.setActive(false);
            return t;
        });
    }
}

}  // namespace content
