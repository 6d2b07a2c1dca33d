#pragma once
// The parts of a saved file that are the file's, not the record's: its format version, the steps that
// bring an older file's fields up to the version a build writes, and the fields a file held that the
// build reading it does not know.
//
// A record type opts in with three members (GameData does):
//   static constexpr int kSaveFormatVersion = N;                        // the version this build writes
//   static const std::vector<MigrationStep>& SaveMigrations();          // steps from older versions
//   KeptFields kept;                                                    // not a field: never visited
// A file without a version is version 1. Its version is a key of the root record's map, so a build that
// predates versions reads the file too (it ignores keys it does not know).
#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace VornGames::SaveLoadManager {

// The key of the root record's map that holds the file's format version; no record field may have it.
inline constexpr const char* kFormatVersionKey = "formatVersion";

// One step of a record's saved form: a file of version `from` becomes one of version from + 1. `apply`
// works on the fields as saved, read as JSON (the record's fields by name, a nested record as an object
// of its own; floats as numbers, an empty text as null), before any field is read into the record.
struct MigrationStep {
    int from = 1;
    const char* what = "";  // one line for the log: what the step changes
    void (*apply)(nlohmann::ordered_json& fields) = nullptr;
};

// What a file held that the build reading it does not know (a field a newer build added): each as the
// bytes it was saved as, with the record it sits in ("" the root, "Settings" a nested one), written back
// into that record at the next save of the record it was read into, after the known fields.
struct KeptFields {
    struct Field {
        std::string record;
        std::string name;
        std::string bytes;  // one msgpack value
        friend bool operator==(const Field&, const Field&) = default;
    };
    std::vector<Field> fields;
    // The format version of the file the record was read from; 0 for a record made fresh.
    int fileVersion = 0;

    // Bounds for what a file may bring along: a newer build's fields are a few, of a few bytes each.
    static constexpr std::size_t kMaxFields = 256;
    static constexpr std::size_t kMaxBytes = 256u << 10;
};

}  // namespace VornGames::SaveLoadManager
