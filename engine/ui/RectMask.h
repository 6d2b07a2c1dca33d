#pragma once
// Clips the drawing of everything below this element to its rect, and keeps the clipped-away parts
// from catching pointer hits (a list scrolled out of its viewport cannot be pressed).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class RectMask : public Behaviour<RectMask> {};

// Whether `point` lies inside the rect of every enabled RectMask above `object` (or on it).
class SceneObject;
struct Rect;
bool insideMasks(const SceneObject& object, Vec2 point, Vec2 screenSize);
// The intersection of those masks' rects; a zero-size rect when there is none.
Rect maskClip(const SceneObject& object, Vec2 screenSize);

}  // namespace engine
