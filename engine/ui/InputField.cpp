/*
 * Edits a text at its end and tracks focus. Typing goes through accepts and the character limit,
 * while setText bypasses both; each raises onValueChanged after the text has changed.
 */
#include "engine/ui/InputField.h"

namespace engine {

void InputField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.raise(text_);
}

bool InputField::accepts(ContentType type, std::string_view current, char c) {
    const bool digit = c >= '0' && c <= '9';
    switch (type) {
    // The unsigned cast lets UTF-8 bytes from 0x80 up pass where char is signed.
    case ContentType::Standard:
        // Single line: no control characters.
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    case ContentType::IntegerNumber:
        return digit || (c == '-' && current.empty());
    case ContentType::DecimalNumber:
        if (digit) return true;
        if (c == '-') return current.empty();
        if (c == '.') return current.find('.') == std::string_view::npos;
        return false;
    }
    return false;
}

bool InputField::typeCharacter(char c) {
    if (!isInteractable()) return false;
    // The limit counts bytes, not code points.
    if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) return false;
    if (!accepts(contentType, text_, c)) return false;
    text_.push_back(c);
    onValueChanged.raise(text_);
    return true;
}

int InputField::typeText(std::string_view text) {
    int taken = 0;
    // Refused characters are skipped without stopping: "1a2" into an empty integer field leaves
    // "12" and returns 2.
    for (char c : text) taken += typeCharacter(c) ? 1 : 0;
    return taken;
}

bool InputField::backspace() {
    if (!isInteractable() || text_.empty()) return false;
    text_.pop_back();
    onValueChanged.raise(text_);
    return true;
}

bool InputField::click() {
    if (!isInteractable()) return false;
    focused_ = true;
    return true;
}

void InputField::endEdit() {
    if (!focused_) return;
    // Focus drops before the event, so a handler calling endEdit again does nothing.
    focused_ = false;
    onEndEdit.raise(text_);
}

}  // namespace engine
