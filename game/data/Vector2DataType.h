/*
 * Holds two floats that start at 0, converts them to the engine's vector on request, and shows
 * them to a visitor as "X" and "Y" through one list for both const and mutable objects.
 */
#pragma once
// A 2-vector in the saved form of the game record.
#include "engine/math/Math.h"

class Vector2DataType {
public:
    float X = 0;
    float Y = 0;

    Vector2DataType() = default;
    Vector2DataType(float x, float y) : X(x), Y(y) {}

    engine::Vec2 GetVector2() const { return {X, Y}; }

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("X", s.X);
        v("Y", s.Y);
    }
};
