#pragma once
// A single-line text entry. Typed characters pass the content type's filter; onValueChanged is raised for
// every change of the text, onEndEdit when editing ends (focus lost or submitted).
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public DerivedBehaviour<InputField, Selectable> {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit

    const std::string& text() const { return text_; }
    // Sets the text as given (no filtering); notifies when it changed.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text) { text_ = std::move(text); }

    // Appends a typed character at the end if the content type and the limit allow it; needs
    // isInteractable(). Returns whether it was taken.
    bool typeCharacter(char c);
    // Types each character in turn; returns how many were taken.
    int typeText(std::string_view text);
    // Removes the last character (when interactable); returns whether one was removed.
    bool backspace();
    // Whether `c` may be appended to `current` under `type` (the filter used by typeCharacter).
    static bool accepts(ContentType type, std::string_view current, char c);

    bool isFocused() const { return focused_; }
    // Takes focus (what a click does); returns whether it is focused now.
    bool click() override;
    // Ends editing: drops focus and raises onEndEdit with the text. Does nothing when not focused.
    void endEdit();

    void onDisable() override { focused_ = false; }

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
