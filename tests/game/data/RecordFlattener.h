#pragma once
// Test helper: walks a record through visitFields and lists every leaf field with its dotted path, its
// address and its value, in visiting order.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using Leaf = std::variant<float, double, int32_t, bool, std::string, std::vector<float>, std::vector<int32_t>>;

struct VisitedField {
    std::string path;
    const void* address;
    Leaf value;
};

struct NoopVisitor {
    template <class T>
    void operator()(const char*, const T&) {}
};

template <class T>
concept VisitableRecord = requires(const T& r, NoopVisitor& v) { r.visitFields(v); };

struct RecordFlattener {
    std::vector<VisitedField>& out;
    std::string prefix;

    template <class T>
    void operator()(const char* name, const T& field) {
        if constexpr (VisitableRecord<T>) {
            RecordFlattener inner{out, prefix + name + "."};
            field.visitFields(inner);
        } else {
            out.push_back({prefix + name, &field, Leaf(field)});
        }
    }
};

template <class R>
std::vector<VisitedField> flatten(const R& record) {
    std::vector<VisitedField> out;
    RecordFlattener f{out, ""};
    record.visitFields(f);
    return out;
}

// Names of the direct fields of a record, in visiting order.
struct NameCollector {
    std::vector<std::string> names;
    template <class T>
    void operator()(const char* name, const T&) {
        names.emplace_back(name);
    }
};

template <class R>
std::vector<std::string> fieldNames(R& record) {
    NameCollector c;
    record.visitFields(c);
    return c.names;
}
