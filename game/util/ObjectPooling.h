#pragma once
// Named pools of short-lived effect objects. The clones are made when the component wakes, so a request on
// the very first frame is already served; a clone goes back to its pool by becoming inactive.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/util/Pool.h"

class ObjectPooling : public engine::Behaviour<ObjectPooling> {
public:
    // The pooling component of the scene (the last one woken); reads as none once it is destroyed.
    static inline engine::Ref<ObjectPooling> instance;

    std::vector<Pool> Pools;

    ObjectPooling() = default;
    explicit ObjectPooling(std::vector<Pool> pools) : Pools(std::move(pools)) {}

    void awake() override;
    void remapRefs(const engine::CloneMap& map) override;

    // An inactive clone of the named pool (exact name), made active; the earliest free clone wins. A pool
    // with every clone in use grows by one when it may, else the next pool of that name is asked. Returns
    // null, with a warning in the log, when no pool can serve; callers skip their effect then.
    engine::SceneObject* GetPooledObject(std::string_view poolName);
    // Makes the object inactive; it stays under its holder and is free again.
    void ReturnToPool(engine::SceneObject& obj);

private:
    void FillPools();
};
