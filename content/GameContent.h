#pragma once
// The game content: every data file read and checked once (LoadGameContent), then registered with a world
// (RegisterGameContent): the scenes by build index (0 boot, 1 restaurant), the templates and data assets
// by resource path, all built from what was read.
#include <memory>

#include "content/common/ContentOptions.h"
#include "engine/io/ParseResult.h"

namespace engine {
class World;
}

namespace content {

class LoadedContent;

// Reads every data file of the content folder (ContentFile::Root) and checks each with the reader the
// game builds from, once. A key no reader knows is one warning naming the file and the key; a bad file is
// the error, with the file, the field and the reason.
engine::ParseResult<std::shared_ptr<LoadedContent>> LoadGameContent();

// Registers the content with the world, `loaded` as LoadGameContent gave it. Without one, the world's
// own content (LoadedContent::Of) is read and checked now, and a bad data file is a ContentError: the
// programs load first and report the error before anything runs, tests register directly.
void RegisterGameContent(engine::World& world, ContentOptions options = {}, std::shared_ptr<LoadedContent> loaded = {});

}  // namespace content
