#pragma once
// A record of any type seen through one type, so that the facades' virtual calls take every record:
// SavedRecord is a record about to be written, RecordSlot one about to be filled in from a file.
#include <string>
#include <string_view>

#include "game/data/saveload/RecordCodec.h"

namespace VornGames::SaveLoadManager {

class SavedRecord {
public:
    template <Record T>
    static SavedRecord Of(const T& record) {
        return SavedRecord(&record, RecordTypeName<T>(),
                           [](const void* r) { return Encode(*static_cast<const T*>(r)); });
    }

    const std::string& typeName() const { return *typeName_; }
    std::string encode() const { return encode_(record_); }

private:
    using EncodeFn = std::string (*)(const void*);
    SavedRecord(const void* record, const std::string& typeName, EncodeFn encode)
        : record_(record), typeName_(&typeName), encode_(encode) {}

    const void* record_;
    const std::string* typeName_;
    EncodeFn encode_;
};

class RecordSlot {
public:
    template <Record T>
    static RecordSlot Of(T& record) {
        return RecordSlot(&record, RecordTypeName<T>(),
                          [](void* r, std::string_view bytes) { return Decode(bytes, *static_cast<T*>(r)); });
    }

    const std::string& typeName() const { return *typeName_; }
    // Throws SaveLoadError; returns the fields that kept their fresh values. See Decode.
    codec::Repairs decode(std::string_view bytes) const { return decode_(record_, bytes); }

private:
    using DecodeFn = codec::Repairs (*)(void*, std::string_view);
    RecordSlot(void* record, const std::string& typeName, DecodeFn decode)
        : record_(record), typeName_(&typeName), decode_(decode) {}

    void* record_;
    const std::string* typeName_;
    DecodeFn decode_;
};

}  // namespace VornGames::SaveLoadManager
