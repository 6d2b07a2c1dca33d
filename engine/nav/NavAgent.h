#pragma once
// One agent walking over a NavSurface: path planning, speed with acceleration and braking, heading
// with a turn rate, stopping distance. It has no scene object of its own (NavMeshAgent gives it one).
//
// Planning is deferred: setDestination() only records the request (pathPending() is true) and the
// next step() plans and starts walking. step() is deterministic: the same calls in the same order
// give bit-identical positions.
//
// When the surface changes (NavSurface::version()), the next step() puts the agent back on the
// nearest walkable point (widening the search, so an obstacle moved onto it pushes it aside) and
// plans again to its destination.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/detail/NavTurnLimit.h"

namespace engine {

class NavAgent {
public:
    explicit NavAgent(const NavAgentParams& params = {});

    NavAgentParams& params() { return params_; }
    const NavAgentParams& params() const { return params_; }

    // The agent walks on `surface` (held weakly; when it is gone the agent stands still). Binding
    // another surface puts the agent onto it at the next step, keeping its destination.
    void setSurface(std::shared_ptr<const NavSurface> surface);
    std::shared_ptr<const NavSurface> surface() const { return surface_.lock(); }

    // Moves the agent to the walkable point nearest `position` at once, keeping its destination
    // (the path is planned again). Without a built surface the position is kept for later and the
    // agent is placed as soon as one is there. False when there is a surface but no walkable point
    // near the position, or the position is not finite; the agent is then unchanged.
    bool warp(const Vec3& position);
    // Sets the position as it is and takes the agent off the surface; each later step tries to put
    // it back (within the query extents). For owners whose object was moved by something else.
    void teleport(const Vec3& position);
    // Asks for a path to the walkable point nearest `target`; it is planned at the next step.
    // False (and nothing changes) when the target is not finite, or the surface is built and has no
    // walkable point near it. Before the agent is on a surface the request is kept.
    bool setDestination(const Vec3& target);
    // Forgets the destination and the path; the agent stops.
    void resetPath();

    // A stopped agent keeps its path but does not move; its speed drops to zero at once.
    void setStopped(bool stopped);
    bool isStopped() const { return stopped_; }

    // Heading the agent turns with angularSpeed; the owner may set it (for example from a transform).
    void setRotation(const Quat& rotation) { rotation_ = rotation; }
    const Quat& rotation() const { return rotation_; }

    // Advances by dt (scaled) seconds. dt <= 0 changes nothing.
    void step(float dt);

    const Vec3& position() const { return position_; }
    // Velocity of the last step that moved (metres per second); zero when standing.
    const Vec3& velocity() const { return velocity_; }
    // The destination put onto the surface (equal to the request until it has been planned).
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    bool pathPending() const { return hasDestination_ && pending_; }
    bool hasPath() const { return !pending_ && path_.valid(); }
    NavPathStatus pathStatus() const { return pending_ ? NavPathStatus::Invalid : path_.status; }
    // Corners still ahead, the current position first.
    std::vector<Vec3> pathCorners() const;
    // Length of the path still ahead: +inf while a path is pending, 0 without a path.
    float remainingDistance() const;
    // Has a path, is not waiting for one, and is within the stopping distance of its end.
    bool hasArrived() const;
    // Placed on a built surface.
    bool isOnSurface() const { return placed_; }
    // Placed, and the surface is still there, built, and unchanged since.
    bool onSurfaceAsPlaced() const {  // inline: every agent at rest asks this every frame
        const NavSurface* surface = liveSurface();
        return placed_ && surface && surface->isBuilt() && surface->version() == seenVersion_;
    }
    // A step() now, of any dt, would change nothing: placed on an unchanged surface, no path waiting
    // to be planned, standing (stopped, without a path, or at the stopping point) with no speed left.
    bool atRest() const;

private:
    // The surface while it lives (a step neither builds nor frees one); null once it is gone.
    const NavSurface* liveSurface() const { return surface_.expired() ? nullptr : boundTo_; }
    bool place(const NavSurface& surface, const Vec3& position, int widenings);
    void planPath(const NavSurface& surface);
    void move(const NavSurface& surface, float dt);
    void turn(const Vec3& direction, float dt);

    NavAgentParams params_;
    std::weak_ptr<const NavSurface> surface_;
    const NavSurface* boundTo_ = nullptr;  // identity of the surface the agent was placed on
    std::uint64_t seenVersion_ = 0;
    bool placed_ = false;
    std::uint64_t polyRef_ = 0;  // surface polygon under the agent (a Detour reference)

    Vec3 position_{0.0f};
    Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity_{0.0f};
    float speed_ = 0.0f;
    bool stopped_ = false;

    bool hasDestination_ = false;
    bool pending_ = false;
    Vec3 requested_{0.0f};
    Vec3 destination_{0.0f};
    NavPath path_;             // status and the planned corners
    std::vector<float> legs_;  // legs_[i]: length from corner i - 1 to corner i (legs_[0] unused)
    std::size_t nextCorner_ = 0;  // index in path_.corners of the corner being walked to

    // The last turn's inputs and result (turns repeat while the heading holds).
    struct TurnMemo {
        bool valid = false;
        Vec3 flat{0.0f};
        Quat from{1.0f, 0.0f, 0.0f, 0.0f};
        float maxDegrees = 0.0f;
        Quat to{1.0f, 0.0f, 0.0f, 0.0f};
    };
    TurnMemo turnMemo_;
    navdetail::NavTurnLimit turnLimit_;
};

}  // namespace engine
