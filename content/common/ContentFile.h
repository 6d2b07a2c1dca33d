#pragma once
// Reads the designer-edited data files under content/. A reader that finds a value wrong stops with a
// ContentError carrying one ParseError: the file, the field ("field 'dishes[2].index'") and the reason.
// Readers run when the game content is registered (LoadedContent.h), where the error is handed on as a
// ParseResult; it is never thrown through the frame loop.
#include <cstddef>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/ParseResult.h"
#include "engine/math/Math.h"

namespace content {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(engine::ParseError error) : std::runtime_error(error.text()), error_(std::move(error)) {}
    const engine::ParseError& error() const { return error_; }

private:
    engine::ParseError error_;
};

// A data file by its name below content/ ("data/cameras.json").
class ContentFile {
public:
    // A data file larger than this is not read (the largest, models.json, is a few dozen KiB).
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    // Reads and parses a data file of the content folder (Root()) or of `folder`; a ContentError naming
    // the file when it cannot be read or is not JSON.
    static ContentFile Load(const std::string& relativePath);
    static ContentFile LoadFrom(const std::string& folder, const std::string& relativePath);
    // The folder data files are read from: share/idle-restaurant/content beside the executable's bin/
    // folder (in the build tree a link to the repository's content/, in an installed prefix a copy of its
    // data files) unless set (tests point it at a copy they edit); an empty text restores the default.
    // Empty when there is no such folder.
    static void SetRoot(std::string folder);
    static std::string Root();
    // A whole file from its text already parsed (`name` as messages give it: "content/data/menu.json").
    ContentFile(std::string name, nlohmann::json root);

    // The file this is (a part of).
    const std::string& name() const { return name_; }
    // Where this part lies in its file ("dishes[2]"); empty for the whole file.
    const std::string& base() const { return base_; }
    const nlohmann::json& root() const { return *node_; }

    // The part at a dotted path, or the element `index` of the list there: read like a file of its own,
    // with fields and failures named from the whole file's top ("dishes[2].index").
    ContentFile part(const std::string& path) const;
    ContentFile element(const std::string& path, std::size_t index) const;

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
    // `path` as the whole file names it ("dishes[2].index" for "index" of the part "dishes[2]").
    std::string fullPath(const std::string& path) const;

    // The keys of the whole file no reader has asked for, outermost only ("colors.primry"). An object a
    // reader took without asking for any key inside it counts as read whole (a map of names), and a key
    // named "comment" is a note for people wherever it stands.
    static constexpr const char* kCommentKey = "comment";
    std::vector<std::string> unreadKeys() const;

private:
    ContentFile(const ContentFile& whole, std::string base, const nlohmann::json& node);
    void markRead(const std::string& path) const;

    std::string name_;
    std::string base_;
    std::shared_ptr<const nlohmann::json> document_;  // the whole file, shared by its parts
    const nlohmann::json* node_;                      // this part of it
    std::shared_ptr<std::set<std::string>> read_;     // full paths asked for, shared by the parts
};

}  // namespace content
