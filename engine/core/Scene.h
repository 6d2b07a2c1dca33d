#pragma once
// A set of scene objects owned together. Live scenes run the life cycle; the template store does not.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class World;

class Scene {
public:
    Scene(World& world, int buildIndex, std::string name, bool live)
        : world_(&world), buildIndex_(buildIndex), name_(std::move(name)), live_(live) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    World& world() const { return *world_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool live() const { return live_; }
    // Objects in creation order (roots and children alike).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> rootObjects() const;

private:
    friend class World;
    World* world_;
    int buildIndex_;
    std::string name_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
