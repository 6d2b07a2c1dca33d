#pragma once
// The content one world plays with. Every data file is read once, from the content folder as it was when
// the world first asked (ContentFile::Root), and what each reader makes of its file is made once and kept:
// builders take their data from here, never from the disk, and a world made after the folder changed
// reads the new folder. RegisterGameContent reads and checks all of it before anything is built.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "content/common/ContentFile.h"

namespace engine {
class World;
}

namespace content {

class LoadedContent {
public:
    explicit LoadedContent(std::string root) : root_(std::move(root)) {}

    // The world's content, made with nothing read yet the first time it is asked for.
    static LoadedContent& Of(engine::World& world);
    // The current world's, for readers that are not handed a world (a logic_error when there is none).
    static LoadedContent& Current();
    // Makes `content` the world's, before the world has asked for any (RegisterGameContent).
    static void Give(engine::World& world, std::shared_ptr<LoadedContent> content);

    const std::string& root() const { return root_; }

    // A data file by its name below the content folder ("data/looks.json"), read the first time it is
    // asked for. A file that cannot be read or is not JSON is a ContentError naming it.
    const ContentFile& file(const std::string& relativePath);
    // Every file read so far, by that name.
    const std::map<std::string, ContentFile>& files() const { return files_; }

    // What `read` (called with this content) makes of it, made the first time it is asked for and then
    // kept; one value per type. A read that fails keeps nothing and fails again when asked again.
    template <class T, class Read>
    const T& once(Read&& read) {
        const std::type_index key(typeid(T));
        if (auto it = made_.find(key); it != made_.end()) return *static_cast<const T*>(it->second.get());
        auto made = std::make_shared<const T>(read(*this));
        const T& kept = *made;
        made_.emplace(key, std::move(made));
        return kept;
    }

private:
    std::string root_;
    std::map<std::string, ContentFile> files_;
    std::map<std::type_index, std::shared_ptr<const void>> made_;
};

}  // namespace content
