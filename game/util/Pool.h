#pragma once
// One named set of effect clones: the templates it copies, how many copies, and whether it may grow.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

class Pool {
public:
    // Name callers ask for; set to the template's name when the pool is filled.
    std::string poolName;
    std::vector<engine::Ref<engine::SceneObject>> objectsToPool;
    // Copies made of each template when the pool is filled.
    int amountToPool = 0;
    // The copies, in creation order; a copy is free while its own active flag is off.
    std::vector<engine::Ref<engine::SceneObject>> pooledObjects;
    // Whether a request may add a copy when every copy is in use.
    bool shouldExpand = true;
    // Holder of the copies; set when the pool is filled.
    engine::Ref<engine::Transform> parent;
};
