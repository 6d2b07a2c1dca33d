#pragma once
// Templates of the short visual effects the pools copy ("Poof", "StarPoof", "MoneyDollarbillBlast").
namespace engine {
class World;
}

namespace content {

inline constexpr const char* kEffectTemplatePaths[] = {"Effects/Poof", "Effects/StarPoof", "Effects/MoneyDollarbillBlast"};

void RegisterEffectTemplates(engine::World& world);

}  // namespace content
