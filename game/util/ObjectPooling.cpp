/*
 * Keeps clones of effect templates ready and lends them out by name. Waking publishes the
 * component and fills its pools, so a request made before that finds no clones. A clone's own
 * active flag is the whole record of its state: lending turns it on, returning turns it off, and
 * the lists change only when a pool is filled or grows.
 */
#include "game/util/ObjectPooling.h"

#include <string>

#include "engine/core/CloneMap.h"
#include "engine/io/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

void ObjectPooling::awake() {
    instance = this;
    FillPools();
}

// The references sit inside plain Pool structs, so each one is handed to the map here; a reference
// added to Pool needs its own line.
void ObjectPooling::remapRefs(const engine::CloneMap& map) {
    for (Pool& pool : Pools) {
        map.remapAll(pool.objectsToPool);
        map.remapAll(pool.pooledObjects);
        map.remap(pool.parent);
    }
}

void ObjectPooling::FillPools() {
    engine::World& world = sceneObject().scene().world();
    for (Pool& pool : Pools) {
        // A second fill starts from an empty list; the clones listed before are dropped from it,
        // not destroyed here.
        pool.pooledObjects.clear();
        for (const engine::Ref<engine::SceneObject>& templateRef : pool.objectsToPool) {
            const engine::SceneObject* original = templateRef.get();
            if (!original) {
                engine::Log::warning("Object pool \"" + pool.poolName + "\" lists a template that is gone");
                continue;
            }
            engine::SceneObject& holder = world.createObject(original->name() + " Pool", &transform());
            pool.parent = &holder.transform();
            pool.poolName = original->name();
            for (int i = 0; i < pool.amountToPool; ++i) {
                // Deactivated before its own life cycle runs, so an effect does not play while being stored.
                engine::World::LifecycleBatch batch(world);
                engine::SceneObject& clone = world.instantiate(*original, &holder.transform());
                clone.setActive(false);
                pool.pooledObjects.emplace_back(&clone);
            }
        }
    }
}

engine::SceneObject* ObjectPooling::GetPooledObject(std::string_view poolName) {
    bool named = false;
    for (Pool& pool : Pools) {
        if (pool.poolName != poolName) continue;
        named = true;
        for (const engine::Ref<engine::SceneObject>& ref : pool.pooledObjects) {
            engine::SceneObject* obj = ref.get();
            // A destroyed clone reads as null and is passed over. Switching the flag on at once is
            // what claims the clone, so the next request skips it.
            if (obj && !obj->activeSelf()) {
                obj->setActive(true);
                return obj;
            }
        }
        // Reached only when no clone is free. With two clones, both in use, a third is made, lent
        // out and kept in the list for later requests.
        if (!pool.shouldExpand || pool.objectsToPool.empty()) continue;
        const engine::SceneObject* original = pool.objectsToPool.front().get();
        if (!original) continue;
        engine::World& world = sceneObject().scene().world();
        engine::SceneObject* obj = nullptr;
        {
            engine::World::LifecycleBatch batch(world);
            obj = &world.instantiate(*original, pool.parent.get());
            // Set within the batch, so the clone is already active when its life cycle runs,
            // whatever flag it was copied with.
            obj->setActive(true);
        }
        pool.pooledObjects.emplace_back(obj);
        return obj;
    }
    const std::string name(poolName);
    if (named)
        engine::Log::warning("Object pool \"" + name + "\" has no free object and may not grow");
    else
        engine::Log::warning("No object pool is named \"" + name + "\"");
    return nullptr;
}

// No list changes here, because GetPooledObject reads the flag itself.
void ObjectPooling::ReturnToPool(engine::SceneObject& obj) { obj.setActive(false); }
