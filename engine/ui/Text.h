#pragma once
// A text label.
#include <string>

#include "engine/ui/DerivedBehaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public DerivedBehaviour<Text, Graphic> {
public:
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    std::string font;  // font resource name; empty: the default font

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
