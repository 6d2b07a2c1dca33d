#pragma once
// The fields of a record as its save file sees them (visitFields), by dotted path: "Player.Money",
// "Settings.FreeCameraAngles.X". A nested record is walked into; a list is one field.
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace recordfields {

template <class R, class Leaf>
void ForEachLeaf(R& record, Leaf&& leaf, const std::string& prefix = {});

namespace detail {
template <class Leaf>
struct LeafWalker {
    Leaf& leaf;
    const std::string& prefix;
    template <class T>
    void operator()(const char* name, T& field) {
        const std::string path = prefix + name;
        if constexpr (requires { field.visitFields(*this); })
            ForEachLeaf(field, leaf, path + ".");
        else
            leaf(path, field);
    }
};
}  // namespace detail

// Calls `leaf(path, field)` for every leaf field of `record`, in saving order.
template <class R, class Leaf>
void ForEachLeaf(R& record, Leaf&& leaf, const std::string& prefix) {
    detail::LeafWalker<std::remove_reference_t<Leaf>> w{leaf, prefix};
    record.visitFields(w);
}

template <class R>
std::vector<std::string> LeafPaths(const R& record) {
    std::vector<std::string> paths;
    ForEachLeaf(record, [&](const std::string& path, const auto&) { paths.push_back(path); });
    return paths;
}

// Whether `path` is `field` itself or lies inside it ("Settings.FreeCameraAngles.X" in
// "Settings.FreeCameraAngles").
inline bool Covers(const std::string& field, const std::string& path) {
    return path == field || (path.size() > field.size() && path.compare(0, field.size(), field) == 0 &&
                             path[field.size()] == '.');
}

// Copies the leaves of `from` that lie in one of `fields` into `to` (two records of one class).
template <class R>
void CopyFields(const R& from, R& to, const std::vector<std::string>& fields) {
    std::map<std::string, const void*> sources;
    ForEachLeaf(from, [&](const std::string& path, const auto& field) { sources[path] = &field; });
    ForEachLeaf(to, [&](const std::string& path, auto& field) {
        for (const std::string& f : fields) {
            if (!Covers(f, path)) continue;
            using T = std::remove_reference_t<decltype(field)>;
            field = *static_cast<const T*>(sources.at(path));
            return;
        }
    });
}

// Sets the leaf `to` of `into` to the value of the leaf `from` of `source` (leaves of one type).
template <class R>
void CopyField(const R& source, const std::string& from, R& into, const std::string& to) {
    const void* value = nullptr;
    ForEachLeaf(source, [&](const std::string& path, const auto& field) {
        if (path == from) value = &field;
    });
    ForEachLeaf(into, [&](const std::string& path, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        if (path == to && value) field = *static_cast<const T*>(value);
    });
}

}  // namespace recordfields
