#pragma once
// Reads the designer-edited data files under content/. Every failure is a ContentError whose text names
// the file and, where it applies, the field.
#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace content {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A data file by its name below content/ ("data/cameras.json").
class ContentFile {
public:
    // A data file larger than this is not read (the largest, models.json, is a few dozen KiB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static ContentFile Load(const std::string& relativePath);
    // The folder data files are read from: share/idle-restaurant/content beside the executable's bin/
    // folder (in the build tree a link to the repository's content/, in an installed prefix a copy of its
    // data files) unless set (tests point it at a copy they edit); an empty text restores the default.
    // Empty when there is no such folder.
    static void SetRoot(std::string folder);
    static std::string Root();
    ContentFile(std::string name, nlohmann::json root) : name_(std::move(name)), root_(std::move(root)) {}

    const std::string& name() const { return name_; }
    const nlohmann::json& root() const { return root_; }

    // A field given by a dotted path ("freeCamera.speed"). Numbers are checked after conversion to the
    // type they are kept in: a float must stay finite, an integer must fit an int.
    float number(const std::string& path) const;
    int integer(const std::string& path) const;
    std::string text(const std::string& path) const;
    engine::Vec3 vec3(const std::string& path) const;  // [x, y, z]
    const nlohmann::json& at(const std::string& path) const;

    // The same, also held to what the value means; a value outside fails with the allowed range.
    float number(const std::string& path, float min, float max) const;
    float positive(const std::string& path) const;  // > 0
    int integer(const std::string& path, int min, int max) const;
    engine::Vec3 positiveVec3(const std::string& path) const;  // every component > 0

    // A json number as a float, or a failure naming `path` when it is not one or does not fit.
    float toFloat(const nlohmann::json& v, const std::string& path) const;
    engine::Vec3 toVec3(const nlohmann::json& v, const std::string& path) const;
    // Fails unless `value` lies in [min, max]; `range` describes that range for the message.
    void checkRange(const std::string& path, double value, double min, double max) const;
    [[noreturn]] void failRange(const std::string& path, double value, const std::string& range) const;

    [[noreturn]] void fail(const std::string& path, const std::string& what) const;

private:
    std::string name_;
    nlohmann::json root_;
};

}  // namespace content
