/*
 * Resolves resource paths, building each template or asset on its first load and returning the
 * same instance afterwards. Built results are kept apart from the registered builders and
 * factories, so registering a path again after it was loaded does not change what loads return.
 */
#include "engine/core/Resources.h"

#include "engine/io/Log.h"
#include "engine/core/World.h"

namespace engine {

void Resources::registerTemplate(const std::string& path, TemplateBuilder builder) {
    templateBuilders_[path] = std::move(builder);
}

bool Resources::has(const std::string& path) const {
    return templateBuilders_.count(path) || assetFactories_.count(path);
}

SceneObject* Resources::loadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    auto b = templateBuilders_.find(path);
    if (b == templateBuilders_.end()) {
        Log::warning("Resource not found: " + path);
        return nullptr;
    }
    SceneObject& t = b->second(world_);
    templates_[path] = &t;  // the template store never destroys its objects while the world lives
    return &t;
}

std::shared_ptr<void> Resources::loadAssetRaw(const std::string& path, std::type_index type) {
    if (auto it = assets_.find(path); it != assets_.end()) {
        // The stored pointer has lost its type, so loadAsset can cast it back only on an exact
        // match; asking for a base class of the registered type gives null.
        if (it->second.first != type) {
            Log::warning("Resource " + path + " is not of the requested type");
            return nullptr;
        }
        return it->second.second;
    }
    auto f = assetFactories_.find(path);
    if (f == assetFactories_.end()) {
        Log::warning("Resource not found: " + path);
        return nullptr;
    }
    if (f->second.type != type) {
        Log::warning("Resource " + path + " is not of the requested type");
        return nullptr;
    }
    auto asset = f->second.make();
    // A null result is kept too, so the factory does not run again.
    assets_.emplace(path, std::make_pair(type, asset));
    return asset;
}

}  // namespace engine
