#pragma once
// A 3-vector in the saved form of the game record. Readers copy X, Y, Z into a math vector themselves.
#include "engine/math/Math.h"

class Vector3DataType {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;

    Vector3DataType() = default;
    Vector3DataType(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Convenience for the record constructors, which are handed math vectors.
    explicit Vector3DataType(const engine::Vec3& v) : X(v.x), Y(v.y), Z(v.z) {}

    template <class V>
    void visitFields(V& v) { visitAll(*this, v); }
    template <class V>
    void visitFields(V& v) const { visitAll(*this, v); }

private:
    template <class Self, class V>
    static void visitAll(Self& s, V& v) {
        v("X", s.X);
        v("Y", s.Y);
        v("Z", s.Z);
    }
};
