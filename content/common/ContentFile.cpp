/*
 * Turns a JSON file into a tree that readers query by dotted path, and reports a bad value as a
 * ContentError naming file and field. LoadFrom parses the text; the constructor then puts the tree
 * and a set of asked-for paths behind shared pointers. part() and element() hand out views of
 * nodes inside that same tree, and these record into the same set. Lookups pass through at(), with
 * the typed readers adding their checks on top. unreadKeys() compares set and tree, so call it
 * after the readers are done.
 */
#include "content/common/ContentFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/core/NumberText.h"
#include "engine/io/FileSystem.h"

namespace content {

namespace {

std::string& RootOverride() {
    static std::string root;
    return root;
}

// The data folder beside the executable's folder, or empty.
const std::string& InstalledRoot() {
    // Worked out once, on the first call, so a folder that appears later is not noticed until the
    // next run.
    static const std::string dir = [] {
        const std::string exe = engine::fs::executableDir();
        if (exe.empty()) return std::string();
        const std::filesystem::path found = std::filesystem::path(exe) / CONTENT_DIR_FROM_BIN;
        std::error_code ec;
        // With an error_code, is_directory gives false on failure instead of throwing, so a folder
        // that cannot be examined counts as absent.
        return std::filesystem::is_directory(found, ec) ? found.lexically_normal().string() : std::string();
    }();
    return dir;
}

}  // namespace

void ContentFile::SetRoot(std::string folder) { RootOverride() = std::move(folder); }

std::string ContentFile::Root() { return RootOverride().empty() ? InstalledRoot() : RootOverride(); }

ContentFile ContentFile::Load(const std::string& relativePath) { return LoadFrom(Root(), relativePath); }

ContentFile ContentFile::LoadFrom(const std::string& folder, const std::string& relativePath) {
    const std::string name = "content/" + relativePath;
    // The macro is joined to the neighbouring literals, so it must expand to a string literal.
    if (folder.empty())
        throw ContentError({name,
                            {},
                            "cannot read (no content folder " CONTENT_DIR_FROM_BIN " beside the executable's folder " +
                                engine::fs::executableDir() + ")"});
    const std::string full = engine::fs::join(folder, relativePath);
    std::string error;
    std::optional<std::string> text = engine::fs::readFile(full, kMaxFileBytes, &error);
    if (!text) throw ContentError({name, {}, "cannot read (" + error + ")"});
    // The false turns parser exceptions off: bad text comes back as a discarded value, which
    // becomes a ContentError carrying the file's name.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) throw ContentError({name, {}, "not valid JSON"});
    return ContentFile(name, std::move(root));
}

// node_ is set from document_, so document_ must stay declared before it. The tree lives on the
// heap, which keeps node_ valid when a ContentFile is copied or moved.
ContentFile::ContentFile(std::string name, nlohmann::json root)
    : name_(std::move(name)),
      document_(std::make_shared<const nlohmann::json>(std::move(root))),
      node_(document_.get()),
      read_(std::make_shared<std::set<std::string>>()) {}

// `node` must lie inside whole's document. Sharing document_ lets a part outlive the object it was
// taken from.
ContentFile::ContentFile(const ContentFile& whole, std::string base, const nlohmann::json& node)
    : name_(whole.name_), base_(std::move(base)), document_(whole.document_), node_(&node), read_(whole.read_) {}

// With base "dishes", "index" gives "dishes.index" but "[2]" gives "dishes[2]", without a dot.
std::string ContentFile::fullPath(const std::string& path) const {
    if (base_.empty()) return path;
    if (path.empty()) return base_;
    return base_ + (path.front() == '[' ? "" : ".") + path;
}

ContentFile ContentFile::part(const std::string& path) const { return ContentFile(*this, fullPath(path), at(path)); }

ContentFile ContentFile::element(const std::string& path, std::size_t index) const {
    const nlohmann::json& list = at(path);
    const std::string where = path + "[" + std::to_string(index) + "]";
    // Something that is not a list fails just like an index past the end.
    if (!list.is_array() || index >= list.size()) fail(where, "is missing");
    markRead(where);
    return ContentFile(*this, fullPath(where), list[index]);
}

void ContentFile::fail(const std::string& path, const std::string& what) const {
    const std::string field = fullPath(path);
    throw ContentError({name_, field.empty() ? std::string() : "field '" + field + "'", what});
}

void ContentFile::markRead(const std::string& path) const { read_->insert(fullPath(path)); }

// Walks down one key per dot: "freeCamera.speed" finds and marks "freeCamera", then
// "freeCamera.speed". Brackets are not understood here, so list elements need element(), and an
// empty path looks for a key named "" rather than giving this node. The reference points into the
// shared document and lasts as long as that does.
const nlohmann::json& ContentFile::at(const std::string& path) const {
    const nlohmann::json* node = node_;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object() || !node->contains(key)) fail(path, "is missing");
        node = &(*node)[key];
        // Marked only once found; the parents are marked too, or unreadKeys() would list them.
        markRead(path.substr(0, dot));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *node;
}

namespace {

// Whether any path below `path` (a key inside it, or an element of it) was asked for.
bool anyReadBelow(const std::set<std::string>& read, const std::string& path) {
    if (path.empty()) return !read.empty();
    // The separator keeps "colors.primary" from counting as below "color". The set is sorted, so
    // if an entry starts with the prefix, lower_bound lands on one.
    for (const std::string& prefix : {path + ".", path + "["}) {
        auto it = read.lower_bound(prefix);
        if (it != read.end() && it->compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

void collectUnread(const nlohmann::json& node, const std::string& path, const std::set<std::string>& read,
                   std::vector<std::string>& out) {
    if (node.is_object()) {
        if (!anyReadBelow(read, path)) return;  // taken whole, or never reached (then named by its parent)
        for (const auto& [key, child] : node.items()) {
            if (key == ContentFile::kCommentKey) continue;
            const std::string childPath = path.empty() ? key : path + "." + key;
            // Not descending here is what keeps the result to outermost keys.
            if (!read.count(childPath)) {
                out.push_back(childPath);
                continue;
            }
            collectUnread(child, childPath, read, out);
        }
    } else if (node.is_array()) {
        // Elements are not listed themselves; only objects inside the list from which some key was
        // asked can add entries.
        for (std::size_t i = 0; i < node.size(); ++i)
            collectUnread(node[i], path + "[" + std::to_string(i) + "]", read, out);
    }
}

}  // namespace

std::vector<std::string> ContentFile::unreadKeys() const {
    std::vector<std::string> out;
    // Starts at document_, not node_, so a part reports on the whole file as well.
    collectUnread(*document_, "", *read_, out);
    return out;
}

void ContentFile::failRange(const std::string& path, double value, const std::string& range) const {
    fail(path, "must be " + range + " (is " + engine::numberText(value) + ")");
}

void ContentFile::checkRange(const std::string& path, double value, double min, double max) const {
    // Written as a test for being inside, so a NaN fails too.
    if (value >= min && value <= max) return;
    failRange(path, value, "from " + engine::numberText(min) + " to " + engine::numberText(max));
}

float ContentFile::toFloat(const nlohmann::json& v, const std::string& path) const {
    if (!v.is_number()) fail(path, "must be a number");
    const auto f = static_cast<float>(v.get<double>());
    // A double past the float range (1e39) would become infinite here.
    if (!std::isfinite(f)) {
        // Reports the double, because f no longer holds the number from the file.
        failRange(path, v.get<double>(),
                  "a finite number from " + engine::numberText(-std::numeric_limits<float>::max()) + " to " +
                      engine::numberText(std::numeric_limits<float>::max()));
    }
    return f;
}

float ContentFile::number(const std::string& path) const { return toFloat(at(path), path); }

float ContentFile::number(const std::string& path, float min, float max) const {
    const float f = number(path);
    // Value and bounds are both rounded to float first, so 0.1 in the file meets a minimum of
    // 0.1f; the unrounded double would fall just below it.
    checkRange(path, f, min, max);
    return f;
}

float ContentFile::positive(const std::string& path) const {
    const float f = number(path);
    // Tested after rounding: 1e-60 becomes 0 as a float and is refused.
    if (!(f > 0)) failRange(path, f, "greater than 0");
    return f;
}

int ContentFile::integer(const std::string& path) const {
    return integer(path, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ContentFile::integer(const std::string& path, int min, int max) const {
    const nlohmann::json& v = at(path);
    // 3.0 is refused as well, since the parser stores a number with a decimal point as floating
    // point.
    if (!v.is_number_integer()) fail(path, "must be a whole number");
    // Read at full width first: get<int>() would keep only the low bits (2^32 + 1 reads as 1).
    const std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
    if (v.is_number_unsigned()) {
        const auto wide = v.get<std::uint64_t>();
        // Non-negative numbers parse as unsigned, so both ends are checked here too.
        if (max < 0 || wide > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(wide) < min)
            fail(path, "must be " + range + " (is " + std::to_string(wide) + ")");
        return static_cast<int>(wide);
    }
    const auto wide = v.get<std::int64_t>();
    if (wide < min || wide > max) fail(path, "must be " + range + " (is " + std::to_string(wide) + ")");
    return static_cast<int>(wide);
}

std::string ContentFile::text(const std::string& path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_string()) fail(path, "must be text");
    return v.get<std::string>();
}

engine::Vec3 ContentFile::vec3(const std::string& path) const { return toVec3(at(path), path); }

engine::Vec3 ContentFile::toVec3(const nlohmann::json& v, const std::string& path) const {
    // The size is tested before indexing, because reading past the end of a const json array is
    // undefined.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        fail(path, "must be [x, y, z]");
    return {toFloat(v[0], path + "[0]"), toFloat(v[1], path + "[1]"), toFloat(v[2], path + "[2]")};
}

engine::Vec3 ContentFile::positiveVec3(const std::string& path) const {
    const engine::Vec3 v = vec3(path);
    // Stops at the first bad component: [1, 0, 2] fails naming element [1].
    for (int i = 0; i < 3; ++i)
        if (!(v[i] > 0)) failRange(path + "[" + std::to_string(i) + "]", v[i], "greater than 0");
    return v;
}

}  // namespace content
