#pragma once
// The name the widgets use for a behaviour on top of an intermediate component (Image on Graphic).
#include "engine/core/Component.h"

namespace engine {

template <class D, class Base>
using DerivedBehaviour = Behaviour<D, Base>;

}  // namespace engine
