/*
 * Ties the loaded data files to a world by registering them as one of its resources, so worlds do
 * not share a cache. The content is either given beforehand or made on first request.
 */
#include "content/common/LoadedContent.h"

#include <stdexcept>

#include "engine/core/Resources.h"
#include "engine/core/World.h"

namespace content {

namespace {
constexpr const char* kAssetPath = "Content/Loaded";
}

LoadedContent& LoadedContent::Of(engine::World& world) {
    engine::Resources& resources = world.resources();
    if (!resources.has(kAssetPath)) {
        std::string root = ContentFile::Root();
        // The folder is captured by value, so the asset keeps the root found at this moment.
        resources.registerAsset<LoadedContent>(kAssetPath, [root] { return std::make_shared<LoadedContent>(root); });
    }
    return *resources.loadAsset<LoadedContent>(kAssetPath);
}

void LoadedContent::Give(engine::World& world, std::shared_ptr<LoadedContent> content) {
    engine::Resources& resources = world.resources();
    if (resources.has(kAssetPath)) throw std::logic_error("the world already has its content");
    resources.registerAsset<LoadedContent>(kAssetPath, [content = std::move(content)] { return content; });
}

LoadedContent& LoadedContent::Current() {
    if (!engine::World::hasCurrent()) throw std::logic_error("the game content is asked for with no world");
    return Of(engine::World::current());
}

const ContentFile& LoadedContent::file(const std::string& relativePath) {
    // Map nodes do not move, so references handed out earlier survive later insertions. A load
    // that throws stores nothing.
    if (auto it = files_.find(relativePath); it != files_.end()) return it->second;
    return files_.emplace(relativePath, ContentFile::LoadFrom(root_, relativePath)).first->second;
}

}  // namespace content
