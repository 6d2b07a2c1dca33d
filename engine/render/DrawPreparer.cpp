/*
 * Ties an object's draw preparation to the world's RenderSystem: enrolling registers it, and
 * leaving or destruction releases that registration.
 */
#include "engine/render/DrawPreparer.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

DrawPreparer::~DrawPreparer() { leaveDraw(); }

void DrawPreparer::enrollForDraw(World& world) { world.subsystem<RenderSystem>().enroll(*this); }

void DrawPreparer::leaveDraw() {
    if (registration_.system) registration_.system->release(*this);
}

}  // namespace engine
