#pragma once
// Debug lines that only development builds write.
//
// The build type is the engine log's development switch. Until the level manager carries the build type,
// whoever builds the scene (or the app's options) sets it with SetDevelopment; the level manager then
// sets it from its own build type. Release is the default.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LogManager : public engine::Behaviour<LogManager> {
public:
    static inline engine::Ref<LogManager> Instance;

    void awake() override;

    // Writes `text` to the log in a development build; nothing in a release build.
    static void DebugLog(std::string_view text);

    static void SetDevelopment(bool development);
    static bool IsDevelopment();
};
