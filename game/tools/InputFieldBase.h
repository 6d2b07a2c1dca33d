#pragma once
// A text field's handler: the page binds the field's change event to OnValueChanged.
#include <string>

#include "engine/core/Component.h"

class InputFieldBase : public engine::Component {
public:
    virtual void OnValueChanged(const std::string& value) = 0;
};
