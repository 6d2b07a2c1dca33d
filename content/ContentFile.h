#pragma once
// Reads the designer-edited data files under content/. Every failure is a ContentError whose text names
// the file and, where it applies, the field.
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
    static ContentFile Load(const std::string& relativePath);
    ContentFile(std::string name, nlohmann::json root) : name_(std::move(name)), root_(std::move(root)) {}

    const std::string& name() const { return name_; }
    const nlohmann::json& root() const { return root_; }

    // A field given by a dotted path ("freeCamera.speed").
    float number(const std::string& path) const;
    int integer(const std::string& path) const;
    std::string text(const std::string& path) const;
    engine::Vec3 vec3(const std::string& path) const;  // [x, y, z]
    const nlohmann::json& at(const std::string& path) const;

    [[noreturn]] void fail(const std::string& path, const std::string& what) const;

private:
    std::string name_;
    nlohmann::json root_;
};

}  // namespace content
