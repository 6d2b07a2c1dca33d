#pragma once
// Work that changes only what is drawn, such as posing a figure's rigid parts from its animator. The
// render system runs it as a frame is built, before the renderers are read, so a world whose frames
// nobody draws (the null renderer, a simulation at speed) spends nothing on it. Enrolled while enabled.
#include "engine/render/RenderRegistration.h"

namespace engine {

class World;

class DrawPreparer {
public:
    DrawPreparer() = default;
    DrawPreparer(const DrawPreparer&) = default;
    DrawPreparer& operator=(const DrawPreparer&) = default;
    virtual ~DrawPreparer();

    virtual void prepareDraw() = 0;

protected:
    // Called from the component's onEnable and onDisable (and onDestroy).
    void enrollForDraw(World& world);
    void leaveDraw();

private:
    friend class RenderSystem;
    RenderRegistration registration_;
};

}  // namespace engine
