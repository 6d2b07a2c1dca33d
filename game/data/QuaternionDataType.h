#pragma once
// A rotation in the saved form of the game record. A default one is all zeros, not the identity.

class QuaternionDataType {
public:
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;

    QuaternionDataType() = default;
    QuaternionDataType(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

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
        v("W", s.W);
    }
};
