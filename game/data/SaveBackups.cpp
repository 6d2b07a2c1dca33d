/*
 * Keeps older copies of a save file beside it, under its name plus .1, .2 and .3. previous_ holds
 * the last known contents of the main file; BeforeSave refreshes it and has to run while the old
 * save is still on disk. Rotate then writes it to .1 and takes the new bytes in its place, so .1
 * stays one save behind.
 */
#include "game/data/SaveBackups.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/io/FileSystem.h"
#include "game/data/GameData.h"
#include "game/data/saveload/RecordCodec.h"

std::string SaveBackups::PathOf(const std::string& mainPath, int number) {
    return mainPath + "." + std::to_string(number);
}

void SaveBackups::Loaded(std::string bytes, Clock::time_point time) { previous_ = {std::move(bytes), time}; }

void SaveBackups::BeforeSave(const std::string& mainPath) {
    if (frozen_) return;
    std::optional<std::string> onDisk = engine::fs::readFile(mainPath);
    if (!onDisk || *onDisk == previous_.bytes) return;
    // Bytes that do not decode as a record are passed over, so a damaged main file never displaces
    // the good copy in previous_.
    try {
        GameData record;
        VornGames::SaveLoadManager::Decode(*onDisk, record);
    } catch (const std::exception&) {
        return;
    }
    const auto stamp = engine::fs::lastWriteTime(mainPath);
    const Clock::time_point time = stamp ? std::chrono::time_point_cast<Clock::duration>(*stamp) : previous_.time;
    previous_ = {std::move(*onDisk), time};
}

bool SaveBackups::Rotate(const std::string& mainPath, std::string bytes, Clock::time_point now, std::string* error) {
    if (frozen_) return true;
    bool ok = true;
    // A failed copy does not stop the others; the caller gets the first error.
    auto write = [&](int number, const Copy& copy) {
        std::string why;
        if (engine::fs::writeFileAtomic(PathOf(mainPath, number), copy.bytes, &why)) return;
        if (ok && error) *error = why;
        ok = false;
    };
    if (!previous_.empty()) {
        // Candidates wait in memory until a newer copy is far enough ahead. With A, B and C spaced
        // widely enough, A only waits at first, B sends A to .2, and C sends A to .3 and B to .2.
        if (forSecond_.empty()) {
            forSecond_ = previous_;
        } else if (previous_.time - forSecond_.time >= kSecondSpacing) {
            // .2 moves on; .3 first, when the copy leaving .2 is an hour newer than .3's candidate.
            if (forThird_.empty()) {
                forThird_ = forSecond_;
            } else if (forSecond_.time - forThird_.time >= kThirdSpacing) {
                write(3, forThird_);
                forThird_ = forSecond_;
            }
            write(2, forSecond_);
            forSecond_ = previous_;
        }
        write(1, previous_);
    }
    previous_ = {std::move(bytes), now};
    return ok;
}
