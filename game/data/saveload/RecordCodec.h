#pragma once
// Binary form of a saved record: one msgpack value, the array [type name, fields], where fields is a map
// from each field's name to its value, nested records being maps of their own. Any class that lists its
// fields through visitFields(visitor) (visitor(name, field) per field) can be written and read back.
// A record type with a saved form (SavedForm.h) also has its format version in the root map, its older
// files brought up to date by its migration steps, and the fields a file held that it does not know kept
// with the record and written back.
//
// The value is self-delimiting, so the reader stops at its end and ignores whatever follows. Reading
// fills in a record that starts out fresh: unknown names are skipped, missing ones keep their fresh
// value, and a list saved shorter than the fresh one keeps the fresh entries past its end. A field of
// the wrong kind, out of its type's range or over its length limit keeps its fresh value and is reported
// (Decode returns the list); bytes that are not a record, or a root that names another record type, are
// a failure.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <msgpack.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/TypeInfo.h"
#include "game/data/saveload/SaveLoadError.h"
#include "game/data/saveload/SavedForm.h"

namespace VornGames::SaveLoadManager {

namespace codec {

struct FieldProbe {
    template <class T>
    void operator()(const char*, T&) {}
};

}  // namespace codec

template <class T>
concept Record = std::is_default_constructible_v<T> && requires(T& r, const T& c, codec::FieldProbe& p) {
    r.visitFields(p);
    c.visitFields(p);
};

// A record type that versions its saved form and keeps what it does not know (see SavedForm.h).
template <class T>
concept VersionedRecord = requires(T& r) {
    { T::kSaveFormatVersion } -> std::convertible_to<int>;
    { T::SaveMigrations() } -> std::convertible_to<const std::vector<MigrationStep>&>;
    { r.kept } -> std::convertible_to<KeptFields&>;
};

// Written at the root and checked when reading, so a file of another record type is refused.
template <Record T>
const std::string& RecordTypeName() {
    static const std::string name = engine::demangleTypeName(typeid(T).name());
    return name;
}

namespace codec {

// The packer and the buffer it writes to; floats bypass the packer (see PackValue(float)).
struct Packer {
    explicit Packer(msgpack::sbuffer& b) : buffer(b), pk(b) {}
    msgpack::sbuffer& buffer;
    msgpack::packer<msgpack::sbuffer> pk;
    const KeptFields* kept = nullptr;  // written back into the records they were read from
};

// Bounds for decoding untrusted bytes: random input must fail quickly instead of asking for gigabytes.
inline const msgpack::unpack_limit& DecodeLimits() {
    static const msgpack::unpack_limit limits(/*array*/ 1u << 16, /*map*/ 1u << 12, /*str*/ 1u << 20,
                                              /*bin*/ 1u << 20, /*ext*/ 1u << 20, /*depth*/ 32);
    return limits;
}

inline void PackValue(Packer& out, bool v) { v ? out.pk.pack_true() : out.pk.pack_false(); }
inline void PackValue(Packer& out, int32_t v) { out.pk.pack_int32(v); }
// Always a 32-bit float: the packer's own float call stores whole numbers as integers, which would
// lose the value's kind and the sign of -0.
inline void PackValue(Packer& out, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const char bytes[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 8), static_cast<char>(bits)};
    out.buffer.write(bytes, sizeof bytes);
}
// Always a 64-bit float, for the same reasons.
inline void PackValue(Packer& out, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char bytes[9] = {static_cast<char>(0xcb)};
    for (int i = 0; i < 8; ++i) bytes[1 + i] = static_cast<char>(bits >> (56 - 8 * i));
    out.buffer.write(bytes, sizeof bytes);
}
// An empty text is saved as nil: the records use "" for "none".
inline void PackValue(Packer& out, const std::string& v) {
    if (v.empty()) {
        out.pk.pack_nil();
        return;
    }
    out.pk.pack_str(static_cast<uint32_t>(v.size()));
    out.pk.pack_str_body(v.data(), static_cast<uint32_t>(v.size()));
}
template <class E>
void PackValue(Packer& out, const std::vector<E>& list);
template <Record R>
void PackValue(Packer& out, const R& record);

struct FieldCounter {
    uint32_t count = 0;
    template <class T>
    void operator()(const char*, const T&) {
        ++count;
    }
};

inline void PackKey(Packer& out, std::string_view name) {
    out.pk.pack_str(static_cast<uint32_t>(name.size()));
    out.pk.pack_str_body(name.data(), static_cast<uint32_t>(name.size()));
}

// `path`: where the record sits ("" the root, "Settings"), for the kept fields that belong to it; null
// inside a list, where nothing is kept. `version` > 0: the root's format version, written last.
template <Record R>
void PackRecord(Packer& out, const R& record, const std::string* path, int version);

struct FieldPacker {
    Packer& out;
    const std::string* path;
    template <class T>
    void operator()(const char* name, const T& field) {
        PackKey(out, name);
        if constexpr (Record<T>) {
            const std::string inner = path ? (path->empty() ? std::string(name) : *path + "." + name) : std::string();
            PackRecord(out, field, path ? &inner : nullptr, 0);
        } else {
            PackValue(out, field);
        }
    }
};

template <class E>
void PackValue(Packer& out, const std::vector<E>& list) {
    out.pk.pack_array(static_cast<uint32_t>(list.size()));
    for (const auto& item : list) {
        if constexpr (std::is_same_v<E, bool>)
            PackValue(out, static_cast<bool>(item));
        else
            PackValue(out, item);
    }
}

template <Record R>
void PackRecord(Packer& out, const R& record, const std::string* path, int version) {
    FieldCounter counter;
    record.visitFields(counter);
    uint32_t count = counter.count + (version > 0 ? 1 : 0);
    if (out.kept && path)
        for (const KeptFields::Field& f : out.kept->fields) count += f.record == *path ? 1 : 0;
    out.pk.pack_map(count);
    FieldPacker packer{out, path};
    record.visitFields(packer);
    if (out.kept && path) {
        for (const KeptFields::Field& f : out.kept->fields) {
            if (f.record != *path) continue;
            PackKey(out, f.name);
            out.buffer.write(f.bytes.data(), f.bytes.size());
        }
    }
    if (version > 0) {
        PackKey(out, kFormatVersionKey);
        out.pk.pack_int32(version);
    }
}

template <Record R>
void PackValue(Packer& out, const R& record) {
    PackRecord(out, record, nullptr, 0);
}

// Where a value sits in the record, for failure texts; built only when something fails.
struct FieldPath {
    const FieldPath* parent = nullptr;
    const char* name = nullptr;
    std::ptrdiff_t index = -1;

    std::string text() const {
        std::string out = parent ? parent->inner() : std::string();
        if (name) {
            if (!out.empty()) out += '.';
            out += name;
        }
        if (index >= 0) out += "[" + std::to_string(index) + "]";
        return out.empty() ? std::string("root") : out;
    }

private:
    // The path without the stand-in name of the root.
    std::string inner() const {
        const std::string t = text();
        return t == "root" && !name && index < 0 ? std::string() : t;
    }
};

inline const char* KindName(const msgpack::object& o) {
    switch (o.type) {
        case msgpack::type::NIL: return "nil";
        case msgpack::type::BOOLEAN: return "a bool";
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER: return "an integer";
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return "a float";
        case msgpack::type::STR: return "a text";
        case msgpack::type::BIN: return "binary data";
        case msgpack::type::ARRAY: return "a list";
        case msgpack::type::MAP: return "a record";
        case msgpack::type::EXT: return "an extension value";
    }
    return "an unknown value";
}

// The fields of a record that could not be read as saved, one text each ("Player.Money: expected a 32-bit
// integer, found a text"); each of them kept its fresh value.
using Repairs = std::vector<std::string>;

// Bounds of one field: a longer list or text is refused and the field keeps its fresh value. Far above
// anything the records hold (five entries per list, a level order of a few dozen characters).
inline constexpr std::size_t kMaxListEntries = 256;
inline constexpr std::size_t kMaxTextBytes = 4096;

inline void Refuse(Repairs& repairs, const FieldPath& path, const std::string& why) {
    repairs.push_back(path.text() + ": " + why);
}

inline void WrongKind(Repairs& repairs, const FieldPath& path, const char* expected, const msgpack::object& o) {
    Refuse(repairs, path, std::string("expected ") + expected + ", found " + KindName(o));
}

inline void ReadValue(const msgpack::object& o, bool& out, const FieldPath& path, Repairs& repairs) {
    if (o.type != msgpack::type::BOOLEAN) return WrongKind(repairs, path, "a bool", o);
    out = o.via.boolean;
}

inline void ReadValue(const msgpack::object& o, int32_t& out, const FieldPath& path, Repairs& repairs) {
    constexpr auto kMax = static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    constexpr auto kMin = static_cast<int64_t>(std::numeric_limits<int32_t>::min());
    if (o.type == msgpack::type::POSITIVE_INTEGER) {
        if (o.via.u64 > kMax) return Refuse(repairs, path, std::to_string(o.via.u64) + " is beyond a 32-bit integer");
        out = static_cast<int32_t>(o.via.u64);
    } else if (o.type == msgpack::type::NEGATIVE_INTEGER) {
        if (o.via.i64 < kMin) return Refuse(repairs, path, std::to_string(o.via.i64) + " is beyond a 32-bit integer");
        out = static_cast<int32_t>(o.via.i64);
    } else {
        WrongKind(repairs, path, "a 32-bit integer", o);
    }
}

// Whole numbers are taken for floats too: a hand-edited or older file may hold 10 instead of 10.0.
// Infinities and NaN are floats like any other here; the check after loading replaces them.
inline void ReadValue(const msgpack::object& o, float& out, const FieldPath& path, Repairs& repairs) {
    switch (o.type) {
        case msgpack::type::FLOAT32: out = static_cast<float>(o.via.f64); return;
        case msgpack::type::FLOAT64:
            if (std::isfinite(o.via.f64) && std::fabs(o.via.f64) > std::numeric_limits<float>::max())
                return Refuse(repairs, path, std::to_string(o.via.f64) + " is beyond a 32-bit float");
            out = static_cast<float>(o.via.f64);
            return;
        case msgpack::type::POSITIVE_INTEGER: out = static_cast<float>(o.via.u64); return;
        case msgpack::type::NEGATIVE_INTEGER: out = static_cast<float>(o.via.i64); return;
        default: WrongKind(repairs, path, "a float", o);
    }
}

inline void ReadValue(const msgpack::object& o, double& out, const FieldPath& path, Repairs& repairs) {
    switch (o.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: out = o.via.f64; return;
        case msgpack::type::POSITIVE_INTEGER: out = static_cast<double>(o.via.u64); return;
        case msgpack::type::NEGATIVE_INTEGER: out = static_cast<double>(o.via.i64); return;
        default: WrongKind(repairs, path, "a float", o);
    }
}

inline void ReadValue(const msgpack::object& o, std::string& out, const FieldPath& path, Repairs& repairs) {
    if (o.type == msgpack::type::NIL) {
        out.clear();
    } else if (o.type == msgpack::type::STR) {
        if (o.via.str.size > kMaxTextBytes)
            return Refuse(repairs, path, "a text of " + std::to_string(o.via.str.size) + " bytes, more than " +
                                             std::to_string(kMaxTextBytes));
        out.assign(o.via.str.ptr, o.via.str.size);
    } else {
        WrongKind(repairs, path, "a text", o);
    }
}

template <class E>
void ReadValue(const msgpack::object& o, std::vector<E>& out, const FieldPath& path, Repairs& repairs);
template <Record R>
void ReadValue(const msgpack::object& o, R& out, const FieldPath& path, Repairs& repairs);
// `kept`: where the fields of this record (and of the records in it) that the reader does not know go,
// under `keptPath`; null drops them. `root`: the root record, whose format version key is no field.
template <Record R>
void ReadRecord(const msgpack::object& o, R& out, const FieldPath& path, Repairs& repairs, KeptFields* kept,
                const std::string& keptPath, bool root);

// An entry that cannot be read keeps the fresh list's entry at its place (or a zero one past its end).
template <class E>
void ReadValue(const msgpack::object& o, std::vector<E>& out, const FieldPath& path, Repairs& repairs) {
    if (o.type != msgpack::type::ARRAY) return WrongKind(repairs, path, "a list", o);
    const std::size_t saved = o.via.array.size;
    if (saved > kMaxListEntries)
        return Refuse(repairs, path, "a list of " + std::to_string(saved) + " entries, more than " +
                                         std::to_string(kMaxListEntries));
    // Entries past the saved length keep their fresh values.
    if (out.size() < saved) out.resize(saved);
    for (std::size_t i = 0; i < saved; ++i) {
        const FieldPath item{&path, nullptr, static_cast<std::ptrdiff_t>(i)};
        if constexpr (std::is_same_v<E, bool>) {
            bool b = out[i];
            ReadValue(o.via.array.ptr[i], b, item, repairs);
            out[i] = b;
        } else {
            ReadValue(o.via.array.ptr[i], out[i], item, repairs);
        }
    }
}

inline bool KeyIs(const msgpack::object& key, std::string_view name) {
    return key.type == msgpack::type::STR && key.via.str.size == name.size() &&
           std::memcmp(key.via.str.ptr, name.data(), name.size()) == 0;
}

// Finds each field's entry in a saved map. Files written by this build list the fields in visiting
// order, so the entry after the previous match is tried first.
struct FieldReader {
    FieldReader(const msgpack::object_map& m, const FieldPath& p, Repairs& r, KeptFields* k, const std::string& kp)
        : map(m), parent(p), repairs(r), kept(k), keptPath(kp), matched(m.size, false) {}

    const msgpack::object_map& map;
    const FieldPath& parent;
    Repairs& repairs;
    KeptFields* kept;
    const std::string& keptPath;
    uint32_t next = 0;
    std::vector<bool> matched;
    std::vector<const char*> names;  // the fields the reader knows

    const msgpack::object* find(std::string_view name) {
        if (next < map.size && KeyIs(map.ptr[next].key, name)) {
            matched[next] = true;
            return &map.ptr[next++].val;
        }
        for (uint32_t i = 0; i < map.size; ++i) {
            if (KeyIs(map.ptr[i].key, name)) {
                matched[i] = true;
                next = i + 1;
                return &map.ptr[i].val;
            }
        }
        return nullptr;
    }

    template <class T>
    void operator()(const char* name, T& field) {
        names.push_back(name);
        if (const msgpack::object* value = find(name)) {
            const FieldPath path{&parent, name, -1};
            if constexpr (Record<T>) {
                const std::string inner = keptPath.empty() ? std::string(name) : keptPath + "." + name;
                ReadRecord(*value, field, path, repairs, kept, inner, false);
            } else {
                ReadValue(*value, field, path, repairs);
            }
        }
    }

    // The entries no known field took: kept as saved, within the bounds of what a file may bring along.
    // A second entry of a known field's name, and a key that is not a text, are no field of anyone's.
    void keepTheRest(bool root) {
        if (!kept) return;
        for (uint32_t i = 0; i < map.size; ++i) {
            if (matched[i] || map.ptr[i].key.type != msgpack::type::STR) continue;
            const std::string name(map.ptr[i].key.via.str.ptr, map.ptr[i].key.via.str.size);
            if (root && name == kFormatVersionKey) continue;
            bool known = false;
            for (const char* n : names) known = known || name == n;
            if (known) continue;
            msgpack::sbuffer bytes;
            msgpack::pack(bytes, map.ptr[i].val);
            std::size_t total = bytes.size();
            for (const KeptFields::Field& f : kept->fields) total += f.bytes.size();
            if (kept->fields.size() >= KeptFields::kMaxFields || total > KeptFields::kMaxBytes) {
                const FieldPath at{&parent, name.c_str(), -1};
                Refuse(repairs, at, "a field this build does not know, not kept: more than a file may bring along");
                continue;
            }
            kept->fields.push_back({keptPath, name, std::string(bytes.data(), bytes.size())});
        }
    }
};

template <Record R>
void ReadRecord(const msgpack::object& o, R& out, const FieldPath& path, Repairs& repairs, KeptFields* kept,
                const std::string& keptPath, bool root) {
    if (o.type != msgpack::type::MAP) return WrongKind(repairs, path, "a record", o);
    FieldReader reader{o.via.map, path, repairs, kept, keptPath};
    out.visitFields(reader);
    reader.keepTheRest(root);
}

// A nested record saved as something else keeps its fresh value whole; one saved as a record is read
// field by field like the root. Inside a list nothing unknown is kept.
template <Record R>
void ReadValue(const msgpack::object& o, R& out, const FieldPath& path, Repairs& repairs) {
    static const std::string none;
    ReadRecord(o, out, path, repairs, nullptr, none, false);
}

// The file's format version: the root map's version key, 1 without one.
inline int FormatVersionOf(const msgpack::object& fields) {
    for (uint32_t i = 0; i < fields.via.map.size; ++i) {
        if (!KeyIs(fields.via.map.ptr[i].key, kFormatVersionKey)) continue;
        const msgpack::object& v = fields.via.map.ptr[i].val;
        if (v.type != msgpack::type::POSITIVE_INTEGER || v.via.u64 < 1 ||
            v.via.u64 > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            throw SaveLoadError(SaveLoadError::Kind::Corrupt,
                                engine::ParseError{{}, std::string("field '") + kFormatVersionKey + "'",
                                                   std::string("the format version is not a whole number from 1 (found ") + KindName(v) + ")"});
        return static_cast<int>(v.via.u64);
    }
    return 1;
}

}  // namespace codec

// Brings the fields of a file of version `fromVersion` up to the version T writes, step by step; the one
// place a saved form changes. Steps before the file's version do not apply.
template <VersionedRecord T>
void Migrate(nlohmann::ordered_json& fields, int fromVersion) {
    for (const MigrationStep& step : T::SaveMigrations())
        if (step.from >= fromVersion && step.from < T::kSaveFormatVersion && step.apply) step.apply(fields);
}

namespace codec {

template <VersionedRecord T>
bool NeedsMigration(int fromVersion) {
    for (const MigrationStep& step : T::SaveMigrations())
        if (step.from >= fromVersion && step.from < T::kSaveFormatVersion && step.apply) return true;
    return false;
}

// The root fields of an older file, migrated: read as JSON, brought up to date, packed again into
// `handle`, whose object is returned.
template <VersionedRecord T>
const msgpack::object& Migrated(const msgpack::object& fields, int fromVersion, msgpack::object_handle& handle) {
    msgpack::sbuffer packed;
    msgpack::pack(packed, fields);
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::from_msgpack(packed.data(), packed.data() + packed.size());
        Migrate<T>(json, fromVersion);
    } catch (const nlohmann::json::exception& e) {
        throw SaveLoadError(SaveLoadError::Kind::Corrupt, "a file of format version " + std::to_string(fromVersion) +
                                                              " cannot be brought up to date: " + e.what());
    }
    const std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_msgpack(json);
    handle = msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), nullptr, nullptr, DecodeLimits());
    if (handle.get().type != msgpack::type::MAP)
        throw SaveLoadError(SaveLoadError::Kind::Corrupt, "a migration step left the record without its fields");
    return handle.get();
}

}  // namespace codec

template <Record T>
std::string Encode(const T& record) {
    msgpack::sbuffer buffer(1024);
    codec::Packer out(buffer);
    out.pk.pack_array(2);
    codec::PackValue(out, RecordTypeName<T>());
    const std::string root;
    if constexpr (VersionedRecord<T>) {
        out.kept = &record.kept;
        codec::PackRecord(out, record, &root, T::kSaveFormatVersion);
    } else {
        codec::PackRecord(out, record, &root, 0);
    }
    return std::string(buffer.data(), buffer.size());
}

// Fills in `into`, which starts out fresh, from the first value in `bytes`. Bytes that are not a saved
// record of type T throw SaveLoadError (and may leave `into` half filled, so decode into a record of your
// own and keep it only on success). A field that cannot be read as saved keeps its fresh value and is
// named in the returned list; the rest of the record loads.
template <Record T>
codec::Repairs Decode(std::string_view bytes, T& into) {
    using Kind = SaveLoadError::Kind;
    msgpack::object_handle handle;
    try {
        std::size_t offset = 0;
        handle = msgpack::unpack(bytes.data(), bytes.size(), offset, nullptr, nullptr, codec::DecodeLimits());
    } catch (const msgpack::insufficient_bytes& e) {
        throw SaveLoadError(Kind::Corrupt, bytes.empty() ? std::string("the file is empty (insufficient bytes)")
                                                         : std::string("the record is cut short (") + e.what() + ")");
    } catch (const std::exception& e) {
        throw SaveLoadError(Kind::Corrupt, std::string("the bytes are not a saved record (") + e.what() + ")");
    }
    const msgpack::object& root = handle.get();
    const std::string& expected = RecordTypeName<T>();
    if (root.type != msgpack::type::ARRAY || root.via.array.size != 2 ||
        root.via.array.ptr[0].type != msgpack::type::STR || root.via.array.ptr[1].type != msgpack::type::MAP) {
        throw SaveLoadError(Kind::InvalidType, engine::ParseError{{}, "root", std::string("invalid type: the saved root is ") +
                                                                                codec::KindName(root) + ", not a " + expected + " record"});
    }
    const msgpack::object_str& name = root.via.array.ptr[0].via.str;
    if (std::string_view(name.ptr, name.size) != expected) {
        throw SaveLoadError(Kind::InvalidType, engine::ParseError{{}, "root", "invalid type: the saved root is a " +
                                                   std::string(name.ptr, name.size) + ", not a " + expected});
    }
    const codec::FieldPath rootPath{};
    codec::Repairs repairs;
    const msgpack::object* fields = &root.via.array.ptr[1];
    const std::string top;
    if constexpr (VersionedRecord<T>) {
        // An older file is brought up to date before a field is read; a newer one is read as far as this
        // build knows it, the rest kept.
        const int version = codec::FormatVersionOf(*fields);
        msgpack::object_handle migrated;
        if (version < T::kSaveFormatVersion && codec::NeedsMigration<T>(version))
            fields = &codec::Migrated<T>(*fields, version, migrated);
        into.kept = KeptFields{};
        into.kept.fileVersion = version;
        codec::ReadRecord(*fields, into, rootPath, repairs, &into.kept, top, true);
    } else {
        codec::ReadRecord(*fields, into, rootPath, repairs, nullptr, top, true);
    }
    return repairs;
}

}  // namespace VornGames::SaveLoadManager
