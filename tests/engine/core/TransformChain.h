#pragma once
// A small hierarchy for the transform tests: root > mid > leaf, each placed or turned, and an unrelated
// scaled object beside them.
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

struct TransformChain {
    engine::SceneObject* root;
    engine::SceneObject* mid;
    engine::SceneObject* leaf;
    engine::SceneObject* other;
};

inline TransformChain MakeTransformChain(engine::World& world) {
    TransformChain c{};
    c.root = &world.createObject("root");
    c.mid = &world.createObject("mid", &c.root->transform());
    c.leaf = &world.createObject("leaf", &c.mid->transform());
    c.other = &world.createObject("other");
    c.root->transform().setLocalPosition({1, 2, 3});
    c.mid->transform().setLocalEulerAngles({0, 90, 0});
    c.mid->transform().setLocalPosition({0, 0, 5});
    c.leaf->transform().setLocalPosition({2, 0, 0});
    c.other->transform().setLocalPosition({-4, 1, 0});
    c.other->transform().setLocalScale({2, 2, 2});
    return c;
}
