#pragma once
// Shared pieces of the save-file tests: a scratch data folder, raw file access, a record whose every
// field differs from a fresh one, and field-by-field comparison through visitFields.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDir.h"
#include "game/data/GameData.h"
#include "game/data/GameDataJson.h"
#include "engine/io/FileSystem.h"
#include "game/data/saveload/DataManager.h"
#include "tests/game/data/RecordFlattener.h"

namespace savetest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed (permissions restored) when done.
using ScratchDir = testsupport::ScratchDir;

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Stops every atomic write for one scope after its temporary file is written, just before the rename
// (inside engine::fs::writeFileAtomic), with the reason the hook gives; also when a test fails.
class WriteStopper {
public:
    explicit WriteStopper(engine::fs::BeforeRenameHook hook) { engine::fs::setBeforeRenameHook(std::move(hook)); }
    ~WriteStopper() { engine::fs::setBeforeRenameHook({}); }
    WriteStopper(const WriteStopper&) = delete;
    WriteStopper& operator=(const WriteStopper&) = delete;
};

// Gives every field of a record a value of its own that differs from the value it had: numbers count up
// from `next`, bools flip, texts and lists are filled (lists to `listLength`).
struct DistinctFiller {
    int next;
    std::size_t listLength = 5;

    float nextFloat() { return 0.25f + 1.5f * static_cast<float>(next++); }
    int32_t nextInt() { return 1000 + next++; }

    template <class T>
    void operator()(const char* name, T& field) {
        if constexpr (std::is_same_v<T, float>) {
            field = nextFloat();
        } else if constexpr (std::is_same_v<T, double>) {
            field = 1.8e9 + 0.125 * next++;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            field = nextInt();
        } else if constexpr (std::is_same_v<T, bool>) {
            field = !field;
        } else if constexpr (std::is_same_v<T, std::string>) {
            field = std::string(name) + "/" + std::to_string(next++);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            field.assign(listLength, 0);
            for (float& v : field) v = nextFloat();
        } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
            field.assign(listLength, 0);
            for (int32_t& v : field) v = nextInt();
        } else {
            field.visitFields(*this);
        }
    }
};

inline GameData CameraRecord() {
    return GameData(1.5f, 2.5f, {1, 2, 3}, {4, 5, 6}, 7.5f, {7, 8, 9}, {10, 11, 12}, 13.5f, 14.5f);
}

// Every field different from a fresh record's.
inline GameData DistinctRecord(int seed = 1) {
    GameData d = CameraRecord();
    DistinctFiller filler{seed};
    d.visitFields(filler);
    return d;
}

// A record the game could have saved itself: every field changed, all within the authored layout.
inline GameData PlayedRecord() {
    GameData d = DistinctRecord(3);
    d.currKitchenStoves = 4;
    d.currResTables = 9;
    d.currChefAmount = 17;
    d.waiterCount = 2;
    d.maxChefLevel = 3;
    d.tutLevel = 4;
    d.chefsListGlobal = {5, 4, 3, 2, 1};
    d.incomeMinuteSeconds = 30;
    return d;
}

inline bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameLeaf(const Leaf& a, const Leaf& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) return SameBits(*fa, std::get<float>(b));
    if (const auto* la = std::get_if<std::vector<float>>(&a)) {
        const auto& lb = std::get<std::vector<float>>(b);
        if (la->size() != lb.size()) return false;
        for (std::size_t i = 0; i < la->size(); ++i)
            if (!SameBits((*la)[i], lb[i])) return false;
        return true;
    }
    return a == b;
}

inline std::string LeafText(const Leaf& leaf) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + v + "\"";
            } else if constexpr (std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<int32_t>>) {
                std::string out = "[";
                for (const auto& x : v) out += (out.size() > 1 ? ", " : "") + std::to_string(x);
                return out + "]";
            } else {
                return std::to_string(v);
            }
        },
        leaf);
}

// Compares two records leaf by leaf (floats bit for bit) and names every leaf that differs. The time stamp
// every save gives the record (the calendar clock's reading, lastSaveWallClock) is not compared: a record
// saved and read back is the same record whenever it was saved (SaveStampTest holds the stamp itself).
template <class R>
::testing::AssertionResult SameFields(const R& expected, const R& actual) {
    const std::vector<VisitedField> e = flatten(expected);
    const std::vector<VisitedField> a = flatten(actual);
    if (e.size() != a.size()) return ::testing::AssertionFailure() << "different numbers of fields";
    std::string diffs;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i].path != a[i].path) return ::testing::AssertionFailure() << "field order differs at " << e[i].path;
        if (e[i].path == "lastSaveWallClock") continue;
        if (!SameLeaf(e[i].value, a[i].value))
            diffs += "\n  " + e[i].path + ": expected " + LeafText(e[i].value) + ", got " + LeafText(a[i].value);
    }
    if (!diffs.empty()) return ::testing::AssertionFailure() << "fields differ:" << diffs;
    return ::testing::AssertionSuccess();
}

// A save file written by hand: the record as JSON (edit it first), wrapped like the game writes it.
inline std::string FileFromJson(const nlohmann::ordered_json& record, const std::string& typeName = "GameData") {
    const nlohmann::ordered_json root = nlohmann::ordered_json::array({typeName, record});
    const std::vector<std::uint8_t> bytes = nlohmann::ordered_json::to_msgpack(root);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace savetest
