#pragma once
// Drivers that tween a transform's position, scale or rotation, and a float through a setter.
#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenData.h"

namespace engine::detail {

enum class VectorChannel { WorldPosition, LocalPosition, LocalScale };

// Axis mask bits: which components of the vector the tween owns. The others are left as they are
// each frame, so a one-axis move does not fight other motion.
inline constexpr unsigned kAxisX = 1u, kAxisY = 2u, kAxisZ = 4u, kAxisAll = 7u;

std::unique_ptr<TweenDriver> makeVectorDriver(Transform& target, VectorChannel channel, unsigned axes,
                                              const Vec3& to);
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& target, bool local, const Quat& to);
// Relative rotations are given as Euler angles so that the turn is added to the start rotation.
std::unique_ptr<TweenDriver> makeRotationDriver(Transform& target, bool local, const Vec3& eulerDegrees);
// The start is read through `getter` when the tween starts.
std::unique_ptr<TweenDriver> makeFloatDriver(std::function<float()> getter, std::function<void(float)> setter,
                                             float to);

}  // namespace engine::detail
