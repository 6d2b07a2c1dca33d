#pragma once
// A visual effect object (puffs, bursts, smoke). It only keeps the effect's play state; a renderer draws it.
// A one-shot effect (loop false) plays for `duration` seconds of scaled time and then makes its object
// inactive, which is how a pooled effect goes back to its pool. A looping effect plays until stop() and
// never deactivates its object, so it may sit on furniture that must stay active.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class ParticleEffect : public Behaviour<ParticleEffect> {
public:
    float duration = 1.0f;      // seconds of scaled time of one play
    bool playOnEnable = true;   // starts playing whenever the object becomes active
    bool loop = false;          // plays until stop()

    // Starts a play from the beginning. An inactive object is activated first, so an effect that ended
    // (and deactivated itself) can be played again.
    void play();
    // Ends the play. A one-shot effect deactivates its object as if its duration had run out; a looping
    // one stays active. Stopping an effect that is not playing does nothing.
    void stop();
    bool isPlaying() const { return playing_; }
    // Scaled seconds since the current play started (0 when not playing).
    float elapsed() const { return playing_ ? elapsed_ : 0.0f; }
    // Progress of the current play, 0 to 1; a looping effect wraps around every `duration`.
    float normalizedTime() const;
    // Plays started so far (by play() or on enable): tells a renderer that a new play began.
    std::uint32_t playCount() const { return plays_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void finish();

    bool playing_ = false;
    float elapsed_ = 0;
    std::uint32_t plays_ = 0;
};

}  // namespace engine
