/*
 * Turns an eased fraction into a value written to a transform or handed to a setter. The tween
 * data calls capture() once when the tween starts, which fixes the start and end, then apply() as
 * time moves on, and shiftCycle() between the cycles of an incremental loop. apply() and
 * shiftCycle() rely on the captured ends, so capture() must come first. The transform drivers hold
 * a plain reference; the life token stored with the tween is what tells that the transform is
 * gone.
 */
#include "engine/tween/detail/TransformDrivers.h"

namespace engine::detail {

namespace {

// Interpolation that lands exactly on its ends (a + (b - a) * 1 need not equal b in floats).
float mixExact(float a, float b, float e) {
    if (e == 0.0f) return a;
    if (e == 1.0f) return b;
    // The fraction may leave 0 to 1 with Back and Elastic: from 2 to 4 at 1.1 gives 4.2.
    return a + (b - a) * e;
}

class VectorDriver : public TweenDriver {
public:
    VectorDriver(Transform& t, VectorChannel c, unsigned axes, const Vec3& to)
        : target_(t), channel_(c), axes_(axes), to_(to) {}

    // Axes outside the mask end where they start. From (1, 2, 3) with kAxisY and a y of 5, the end
    // is (1, 5, 3), or (1, 7, 3) when relative.
    void capture(bool relative) override {
        start_ = read();
        end_ = start_;
        for (int i = 0; i < 3; ++i)
            if (axes_ & (1u << i)) end_[i] = relative ? start_[i] + to_[i] : to_[i];
    }
    void apply(float e) override {
        // Reads the vector afresh, because write() sets all three components; using start_ would
        // undo what others did to the unmasked axes.
        Vec3 v = read();
        for (int i = 0; i < 3; ++i)
            if (axes_ & (1u << i)) v[i] = mixExact(start_[i], end_[i], e);
        write(v);
    }
    // Keeps the step and moves both ends by it: 0 to 2 becomes 2 to 4.
    void shiftCycle() override {
        const Vec3 step = end_ - start_;
        start_ = end_;
        end_ += step;
    }

private:
    Vec3 read() const {
        switch (channel_) {
            case VectorChannel::WorldPosition: return target_.position();
            case VectorChannel::LocalPosition: return target_.localPosition();
            case VectorChannel::LocalScale: return target_.localScale();
        }
        return {};
    }
    void write(const Vec3& v) {
        switch (channel_) {
            case VectorChannel::WorldPosition: target_.setPosition(v); break;
            case VectorChannel::LocalPosition: target_.setLocalPosition(v); break;
            case VectorChannel::LocalScale: target_.setLocalScale(v); break;
        }
    }

    Transform& target_;
    VectorChannel channel_;
    unsigned axes_;
    Vec3 to_;
    Vec3 start_{0.0f};
    Vec3 end_{0.0f};
};

// Holds its goal as a quaternion or as Euler angles, whichever constructor was used; euler_ tells
// capture() which one counts.
class RotationDriver : public TweenDriver {
public:
    RotationDriver(Transform& t, bool local, const Quat& to) : target_(t), local_(local), toQuat_(to) {}
    RotationDriver(Transform& t, bool local, const Vec3& euler)
        : target_(t), local_(local), toEuler_(euler), euler_(true) {}

    void capture(bool relative) override {
        start_ = read();
        if (euler_)
            end_ = math::fromEuler(relative ? math::toEuler(start_) + toEuler_ : toEuler_);
        else
            end_ = relative ? start_ * toQuat_ : toQuat_;
        // The goal may come from the caller or a product, and slerp expects unit quaternions.
        end_ = glm::normalize(end_);
    }
    // The ends are written as captured, without slerp. Between them glm::slerp takes the shorter
    // arc, so a goal 270 degrees away is reached by turning 90 the other way.
    void apply(float e) override {
        if (e == 0.0f)
            write(start_);
        else if (e == 1.0f)
            write(end_);
        else
            write(glm::normalize(glm::slerp(start_, end_, e)));  // overshooting eases extrapolate
    }
    void shiftCycle() override {
        // The turn from start to end, seen from the start; applied after the end it repeats the
        // same turn, so 0 to 90 degrees about an axis becomes 90 to 180.
        const Quat step = glm::inverse(start_) * end_;
        start_ = end_;
        end_ = glm::normalize(end_ * step);
    }

private:
    Quat read() const { return local_ ? target_.localRotation() : target_.rotation(); }
    void write(const Quat& q) {
        if (local_)
            target_.setLocalRotation(q);
        else
            target_.setRotation(q);
    }

    Transform& target_;
    bool local_;
    Quat toQuat_{1, 0, 0, 0};
    Vec3 toEuler_{0.0f};
    bool euler_ = false;
    Quat start_{1, 0, 0, 0};
    Quat end_{1, 0, 0, 0};
};

class FloatDriver : public TweenDriver {
public:
    FloatDriver(std::function<float()> getter, std::function<void(float)> setter, float to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

    void capture(bool relative) override {
        // An empty getter counts as a start of 0.
        start_ = getter_ ? getter_() : 0.0f;
        end_ = relative ? start_ + to_ : to_;
    }
    void apply(float e) override {
        // The setter is the caller's code and runs inside the system's pass, or inside a
        // completing kill.
        if (setter_) setter_(mixExact(start_, end_, e));
    }
    void shiftCycle() override {
        const float step = end_ - start_;
        start_ = end_;
        end_ += step;
    }

private:
    std::function<float()> getter_;
    std::function<void(float)> setter_;
    float to_;
    float start_ = 0;
    float end_ = 0;
};

}  // namespace

// The factories return the base type, so the driver classes can stay local to this source.
std::unique_ptr<TweenDriver> makeVectorDriver(Transform& target, VectorChannel channel, unsigned axes,
                                              const Vec3& to) {
    return std::make_unique<VectorDriver>(target, channel, axes, to);
}
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& target, bool local, const Quat& to) {
    return std::make_unique<RotationDriver>(target, local, to);
}
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& target, bool local, const Vec3& eulerDegrees) {
    return std::make_unique<RotationDriver>(target, local, eulerDegrees);
}
std::unique_ptr<TweenDriver> makeFloatDriver(std::function<float()> getter, std::function<void(float)> setter,
                                             float to) {
    return std::make_unique<FloatDriver>(std::move(getter), std::move(setter), to);
}

}  // namespace engine::detail
