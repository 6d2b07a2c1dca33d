#pragma once
// The tuning panel's level-number field. A whole number of at least 1 is stored as
// GlobalVariables::StartingLevelFromSettingsPanel and marks the scene's panel to restart from the boot
// scene when it closes. Anything else logs "Format error" and changes nothing, so a half-typed or mistyped
// entry does not restart the app.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/DerivedBehaviour.h"
#include "game/tools/InputFieldBase.h"

class InputFieldLevelNumber : public engine::DerivedBehaviour<InputFieldLevelNumber, InputFieldBase> {
public:
    void OnValueChanged(const std::string& value) override;

    // The text as a level number: optional surrounding blanks, an optional '+', digits only, within the
    // 32-bit range and at least 1.
    static std::optional<int> ParseLevelNumber(std::string_view text);
};
