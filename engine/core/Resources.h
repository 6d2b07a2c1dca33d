#pragma once
// Templates and data assets by resource path ("Levels/Level-1"). Content registers a builder per path;
// a template is built into the world's template store on first load, an asset created on first load,
// and both then live as long as the world (they outlive scene loads).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

class World;
class SceneObject;

class Resources {
public:
    using TemplateBuilder = std::function<SceneObject&(World&)>;

    explicit Resources(World& world) : world_(world) {}

    void registerTemplate(const std::string& path, TemplateBuilder builder);
    template <class T>
    void registerAsset(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        assetFactories_.insert_or_assign(
            path, AssetFactory{std::type_index(typeid(T)),
                               [f = std::move(factory)] { return std::static_pointer_cast<void>(f()); }});
    }

    // None (and one log line) for a path nobody registered.
    SceneObject* loadTemplate(const std::string& path);
    template <class T>
    std::shared_ptr<T> loadAsset(const std::string& path) {
        return std::static_pointer_cast<T>(loadAssetRaw(path, std::type_index(typeid(T))));
    }
    bool has(const std::string& path) const;

private:
    std::shared_ptr<void> loadAssetRaw(const std::string& path, std::type_index type);

    World& world_;
    std::map<std::string, TemplateBuilder> templateBuilders_;
    std::map<std::string, SceneObject*> templates_;
    struct AssetFactory {
        std::type_index type;
        std::function<std::shared_ptr<void>()> make;
    };
    std::map<std::string, AssetFactory> assetFactories_;
    std::map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> assets_;
};

}  // namespace engine
