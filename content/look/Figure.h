#pragma once
// Figures: rigid parts (body, head, two arms, two legs, an optional hat) under a "Model" child of their
// owner, each with its own mesh renderer, posed by a FigurePose from an animator.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class MeshRenderer;
class SceneObject;
class World;
}  // namespace engine

namespace content {

class FigurePose;

struct FigureStyle {
    std::string body;             // model names of data/models.json
    std::string head = "Head";
    std::string arm = "Arm";
    std::string leg = "Leg";
    std::string hat;              // none when empty
    float scale = 1.0f;
};

inline FigureStyle FigureWithBody(std::string body) {
    FigureStyle s;
    s.body = std::move(body);
    return s;
}

FigurePose& BuildFigure(engine::World& world, engine::SceneObject& owner, const FigureStyle& style,
                        engine::Animator* animator);

// Gives each customer its own shirt, trousers and skin colours from the cosmetic random stream when it
// first wakes.
class FigureTint : public engine::Behaviour<FigureTint> {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> shirt, trousers, skin;
    int shirtIndex = -1, trousersIndex = -1, skinIndex = -1;  // chosen on awake

    void awake() override;
    void remapRefs(const engine::CloneMap& map) override;
};

}  // namespace content
