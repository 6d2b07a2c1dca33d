#pragma once
// How a NavAgent moves. Lengths in metres, angles in degrees, times in (scaled) seconds.
namespace engine {

struct NavAgentParams {
    float speed = 3.5f;          // top speed along the path
    float acceleration = 8.0f;   // speed gained (and, with autoBraking, lost) per second
    float angularSpeed = 120.0f;  // how fast the heading turns towards the direction of travel
    float stoppingDistance = 0.0f;  // the agent stops this far (along the path) before the destination
    // Reported for the game's own use (spacing, triggers); the clearance kept from obstacles is
    // the surface's agentRadius, and agents do not avoid each other.
    float radius = 0.5f;
    bool autoBraking = true;  // slow down so as to stop exactly at the stopping point
};

}  // namespace engine
