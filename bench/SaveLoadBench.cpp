// Save and load of a full game record: the encoding alone, and the whole trip through the file (atomic
// write with flush and rename; read and decode).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "game/data/GameData.h"
#include "game/data/saveload/DataManagerFacade.h"
#include "game/data/saveload/RecordCodec.h"

namespace {

namespace fs = std::filesystem;
using VornGames::SaveLoadManager::DataManagerFacade;

// Every list full and every field set, as after a long game.
GameData FullRecord() {
    // Values passed here and set below are fixed, so each benchmark in this file encodes, writes
    // or reads the same record, and their timings can be compared.
    GameData d(0.02f, 0.5f, {0, 22, -14}, {55, 0, 0}, 6, {0, 12, -9}, {0, 0, 2}, 4, 10);
    d.Settings.RemoteLevelOrder = "1/2/3/4/5/6/7/8/9/10";
    d.Player.Money = 123456789;
    d.currKitchenStoves = 5;
    d.currResTables = 11;
    d.waiterCount = 2;
    d.chefsListGlobal = {12, 9, 6, 3, 1};
    for (float& v : d.Settings.sellPrice) v = 123.25f;
    return d;
}

// Member order matters: dir_ is declared before world_, so it is initialised first and makeConfig
// can create the folder before the World is constructed with its path.
class ScratchWorld {
public:
    ScratchWorld()
        : dir_(fs::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()))),
          world_(makeConfig(dir_)) {}
    ~ScratchWorld() {
        // The error_code overload reports a failed removal through ec instead of throwing a
        // filesystem error out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    static engine::WorldConfig makeConfig(const fs::path& dir) {
        fs::create_directories(dir);
        engine::WorldConfig config;
        config.dataDir = dir.string();
        return config;
    }
    fs::path dir_;
    engine::World world_;
};

void BM_EncodeFullRecord(benchmark::State& state) {
    const GameData record = FullRecord();
    for (auto _ : state) benchmark::DoNotOptimize(VornGames::SaveLoadManager::Encode(record));
}
BENCHMARK(BM_EncodeFullRecord);

void BM_DecodeFullRecord(benchmark::State& state) {
    // Encoded once outside the loop, so only decoding is measured, along with constructing the
    // empty record each pass decodes into.
    const std::string bytes = VornGames::SaveLoadManager::Encode(FullRecord());
    for (auto _ : state) {
        GameData into;
        VornGames::SaveLoadManager::Decode(bytes, into);
        benchmark::DoNotOptimize(into);
    }
}
BENCHMARK(BM_DecodeFullRecord);

void BM_SaveFullRecordToFile(benchmark::State& state) {
    // Declared before the facade, so the world exists before the facade is made and outlives it.
    ScratchWorld world;
    DataManagerFacade facade;
    const GameData record = FullRecord();
    for (auto _ : state) facade.Save(record, "GameData");
}
BENCHMARK(BM_SaveFullRecordToFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFullRecordFromFile(benchmark::State& state) {
    ScratchWorld world;
    DataManagerFacade facade;
    // The single save before timing gives each load a file to read. As it was just written, the
    // reads probably come from the system's file cache, not the disk.
    facade.Save(FullRecord(), "GameData");
    for (auto _ : state) benchmark::DoNotOptimize(facade.Load<GameData>("GameData"));
}
BENCHMARK(BM_LoadFullRecordFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
