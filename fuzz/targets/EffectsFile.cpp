// content/data/effects.json: every effect style dressed onto an object. An effect that reads emits a
// burst or stream of 0 to 200 sprites at 0 to 100 a second, living a finite time above 0, with finite
// speeds, sizes, spread, gravity, drag, spin and spawn radius.
#include <cmath>
#include <string>

#include "content/common/ContentFile.h"
#include "content/look/EffectLooks.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "fuzz/ContentChecks.h"
#include "fuzz/ContentCopy.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

void EffectsFile(std::string_view input) {
    ReadAsContent("data/effects.json", input, [] {
        const content::EffectLooks looks = content::EffectLooks::Read(content::ContentFile::Load("data/effects.json"));
        engine::World world;
        for (const auto& [style, look] : looks.styles) {
            engine::SceneObject& object = world.createObject("Effect");
            content::DressEffect(world, object, look);
            const auto* e = object.getComponent<engine::ParticleEmitter>();
            Require(e != nullptr, style + ": no emitter");
            Require(e->count >= 0 && e->count <= 200 && e->rate >= 0 && e->rate <= 100, style + ": count or rate out of range");
            Require(std::isfinite(e->lifetime) && e->lifetime > 0, style + ": lifetime");
            for (float v : {e->speedMin, e->speedMax, e->startSize, e->endSize, e->spreadDegrees, e->drag, e->spinDegrees,
                            e->spawnRadius})
                Require(std::isfinite(v), style + ": a number that is not finite");
            Require(Finite(e->direction) && Finite(e->gravity), style + ": a direction or gravity that is not finite");
            RequireColour(e->startColor, style + ".colors[0]");
            RequireColour(e->endColor, style + ".colors[1]");
        }
    });
}

}  // namespace fuzz
