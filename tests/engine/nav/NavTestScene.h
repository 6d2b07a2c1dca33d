/*
 * Recreates the room's boxes as children of one root object, so that moving the root carries the
 * floor, counter and walls along together. addRoom places the root first and hangs the boxes below
 * it through addSource; agents are made separately, without a parent, and so are placed in world
 * space.
 */
#pragma once
// The test room (NavTestRoom.h) as scene objects: a NavMeshSurface on a root object and one
// NavBoxSource child per box, plus agents on objects of their own.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavBoxSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "tests/engine/nav/NavTestRoom.h"

namespace navtest {

// Borrowed pointers into the world that created the objects, null until addRoom fills them in.
struct Room {
    engine::SceneObject* root = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    engine::SceneObject* counter = nullptr;
};

inline engine::SceneObject& addSource(engine::World& w, const char* name, const NavBox& b, engine::Transform* parent) {
    engine::SceneObject& o = w.createObject(name, parent);
    o.transform().setLocalPosition(b.center);
    // box() stored half extents, so they are doubled back to the full size: the counter's 6
    // becomes 12 again. The box's rotation is not carried over.
    o.addComponent<engine::NavBoxSource>(b.halfExtents * 2.0f, b.walkable);
    return o;
}

inline Room addRoom(engine::World& w, const Vec3& offset, int agentType = 0, const char* name = "room") {
    Room r;
    r.root = &w.createObject(name);
    r.root->transform().setPosition(offset);
    r.surface = &r.root->addComponent<engine::NavMeshSurface>();
    r.surface->agentTypeID = agentType;
    engine::Transform* parent = &r.root->transform();
    addSource(w, "floor", floorBox(), parent);
    r.counter = &addSource(w, "counter", counterBox(), parent);
    int i = 0;
    for (const NavBox& wall : walls()) addSource(w, ("wall" + std::to_string(i++)).c_str(), wall, parent);
    return r;
}

inline engine::NavMeshAgent& addAgent(engine::World& w, const Vec3& at, int agentType = 0) {
    engine::SceneObject& o = w.createObject("agent");
    o.transform().setPosition(at);
    engine::NavMeshAgent& a = o.addComponent<engine::NavMeshAgent>();
    a.agentTypeID = agentType;
    return a;
}

}  // namespace navtest
