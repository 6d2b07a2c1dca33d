#pragma once
// The colours and measures the UI painter applies to every widget of a kind: the states of selectables,
// sliders, toggles, input fields and world labels. Per-element shapes are on UiLook; the content's theme
// file fills this in. Lengths are reference units.
#include <string>

#include "engine/math/Math.h"

namespace engine {

struct UiTheme {
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.28f};
    Vec2 shadowOffset{0, -8};
    float pressedShade = 0.85f;      // colour factor of a held button
    float pressedOffset = 6;         // a held button sinks by this much
    float disabledShade = 0.62f;     // colour factor of a button that cannot be used now
    float disabledSaturation = 0.2f; // 0 grey .. 1 its own colour
    Color lockOverlay{0.08f, 0.06f, 0.12f, 0.55f};
    Color lockColor{1, 1, 1, 1};
    Color doneRing{1.0f, 0.8f, 0.2f, 1};
    Color doneBadge{0.1f, 0.55f, 0.25f, 1};
    Color doneCheck{1, 1, 1, 1};
    Color focusRing{1.0f, 0.85f, 0.25f, 1};
    // A done button's own background is its colour lightened this far towards white (0: as it is), so
    // done and ready differ in lightness and not in hue alone.
    float doneLighten = 0.8f;
    // The colour-blind palette: bars that are coloured by how full they are (a patience bar) take these
    // colours, which differ in lightness and in blue against yellow, and are drawn in segments.
    bool colourBlind = false;
    Color colourBlindFillFull{0.35f, 0.7f, 1.0f, 1};
    Color colourBlindFillHalf{1.0f, 0.85f, 0.25f, 1};
    Color colourBlindFillEmpty{0.45f, 0.12f, 0.4f, 1};
    int colourBlindSegments = 5;
    float focusRingWidth = 6;

    Color sliderTrack{0.23f, 0.2f, 0.3f, 1};
    Color sliderFill{1.0f, 0.62f, 0.16f, 1};
    Color sliderKnob{1, 1, 1, 1};
    float sliderTrackHeight = 14;

    Color toggleOn{0.3f, 0.75f, 0.35f, 1};
    Color toggleOff{0.45f, 0.43f, 0.5f, 1};
    Color toggleKnob{1, 1, 1, 1};

    Color fieldText{0.1f, 0.08f, 0.12f, 1};
    Color fieldFocusOutline{1.0f, 0.62f, 0.16f, 1};
    Color caret{0.1f, 0.08f, 0.12f, 1};
    float caretBlinkSeconds = 0.53f;
    int fieldFontSize = 36;
    float fieldPadding = 18;
};

}  // namespace engine
