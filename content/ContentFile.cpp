/*
 * Loads a JSON file from the content folder and hands out its fields by dotted path, checked for
 * type. Load builds the object; the typed readers find their value through at, and a value of the
 * wrong type goes to fail, which throws a ContentError holding the file's name and the path. As
 * fail does not return, the code after a check may rely on the value's type.
 */
#include "content/ContentFile.h"

#include <cmath>

#include "engine/io/FileSystem.h"

namespace content {

ContentFile ContentFile::Load(const std::string& relativePath) {
    const std::string full = engine::fs::join(CONTENT_DIR, relativePath);
    std::string error;
    std::optional<std::string> text = engine::fs::readFile(full, &error);
    if (!text) throw ContentError("content/" + relativePath + ": cannot read (" + error + ")");
    // Parsing is told not to throw: bad JSON comes back as a discarded value, so the error below
    // can name the file.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) throw ContentError("content/" + relativePath + ": not valid JSON");
    return ContentFile("content/" + relativePath, std::move(root));
}

void ContentFile::fail(const std::string& path, const std::string& what) const {
    throw ContentError(name_ + ": field '" + path + "' " + what);
}

const nlohmann::json& ContentFile::at(const std::string& path) const {
    const nlohmann::json* node = &root_;
    std::size_t start = 0;
    // For "freeCamera.speed" the first pass steps into freeCamera and the second, with no dot
    // left, ends on speed. The <= makes a trailing dot look up an empty key instead of returning
    // the parent object.
    while (start <= path.size()) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object() || !node->contains(key)) fail(path, "is missing");
        node = &(*node)[key];
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return *node;
}

float ContentFile::number(const std::string& path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_number()) fail(path, "must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) fail(path, "must be finite");
    return static_cast<float>(d);
}

int ContentFile::integer(const std::string& path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_number_integer()) fail(path, "must be a whole number");
    return v.get<int>();
}

std::string ContentFile::text(const std::string& path) const {
    const nlohmann::json& v = at(path);
    if (!v.is_string()) fail(path, "must be text");
    return v.get<std::string>();
}

engine::Vec3 ContentFile::vec3(const std::string& path) const {
    const nlohmann::json& v = at(path);
    // The size is tested before the elements, since reading past the end of a const array is
    // undefined.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        fail(path, "must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace content
