/*
 * Keeps one options value for the whole process, and setting it replaces every field at once.
 */
#include "content/common/ContentOptions.h"

#include <utility>

namespace content {

namespace {
ContentOptions g_options;
}

const ContentOptions& CurrentContentOptions() { return g_options; }

void SetCurrentContentOptions(ContentOptions options) { g_options = std::move(options); }

}  // namespace content
