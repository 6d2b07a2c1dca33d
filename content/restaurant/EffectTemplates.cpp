#include "content/restaurant/EffectTemplates.h"

#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace content {

void RegisterEffectTemplates(engine::World& world) {
    for (const char* path : kEffectTemplatePaths) {
        const std::string p = path;
        const std::string name = p.substr(p.find('/') + 1);
        world.resources().registerTemplate(p, [name](engine::World& w) -> engine::SceneObject& {
            engine::SceneObject& t = w.createTemplate(name);
            t.setActive(false);
            return t;
        });
    }
}

}  // namespace content
