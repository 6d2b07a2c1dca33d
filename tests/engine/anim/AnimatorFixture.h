#pragma once
// A world stepped with fixed frame times, and a helper that puts an animator on a fresh object.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace animtest {

inline constexpr float kFrame = 1.0f / 60.0f;

class AnimatorFixture : public ::testing::Test {
protected:
    void steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    engine::Animator& animatorFor(std::shared_ptr<const engine::AnimatorController> c, const char* name = "actor") {
        return world.createObject(name).addComponent<engine::Animator>(std::move(c));
    }

    engine::World world;
};

}  // namespace animtest
