/*
 * Drives a world by hand in fixed frames, so a tween test can count time in steps: 30 steps of
 * 1/60 s make 0.5 s.
 */
#pragma once
// A world stepped with fixed frame times, for tween tests.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace tweentest {

inline constexpr float kFrame = 1.0f / 60.0f;

class TweenFixture : public ::testing::Test {
protected:
    void steps(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    // The transform belongs to the world, so the reference holds until its object is destroyed.
    engine::Transform& object(const char* name, const engine::Vec3& at = {0, 0, 0}) {
        engine::Transform& t = world.createObject(name).transform();
        t.setLocalPosition(at);
        return t;
    }
    engine::TweenSystem& tweens() { return world.subsystem<engine::TweenSystem>(); }

    engine::World world;
};

}  // namespace tweentest
