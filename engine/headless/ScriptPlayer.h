#pragma once
// Plays a parsed script into a world while the driver steps frames with `step`. An action fires in the
// first frame whose end (the world's unscaled time after the step) reaches its time.
//   tap:   pointer down at the point this frame, up the next frame;
//   drag:  down at `from`, then one move a frame along the straight line (by real time), up at `to` in the
//          frame where its seconds are over (the frame after the press at the earliest);
//   press: the active Button/Toggle with that object name is clicked during the frame; a missing or
//          non-interactable widget is a failure (errors(), failed());
//   act:   the game's action runs at the start of the frame (ScriptActs), after its presses; a refused
//          action is a failure (errors(), failed()); try-act counts it in the stat "scriptActsSkipped";
//   key:   key down this frame, up the next;
//   pause / resume: world.sendApplicationPause(true / false) before the frame;
//   quit:  quitRequested() turns true; later actions no longer fire;
//   shot:  listed in shotsDue() after the frame's step; the driver draws and writes the picture.
// Points are converted from the top-left reference screen to the UiSystem's screen size (bottom-left).
// A tap or drag that starts while another is still under way first releases the earlier one where it is.
#include <string>
#include <vector>

#include "engine/headless/Script.h"
#include "engine/math/Math.h"

namespace engine {

class World;

class ScriptPlayer {
public:
    explicit ScriptPlayer(Script script);

    // Fires the actions due in this frame, steps the world by `dt` and collects the frame's results.
    void step(World& world, float dt);

    bool quitRequested() const { return quitRequested_; }
    // File names of the shots whose time came in the last step, in script order.
    const std::vector<std::string>& shotsDue() const { return shotsDue_; }
    bool failed() const { return !errors_.empty(); }
    // "script line 7: press Shop: no active button or toggle named 'Shop'"
    const std::vector<std::string>& errors() const { return errors_; }
    // All actions fired and no gesture or key still under way.
    bool finished() const;
    std::size_t firedCount() const { return next_; }
    const Script& script() const { return script_; }

    // A point of the reference screen (top-left, y down) in the screen space of the world's UiSystem.
    static Vec2 toScreen(Vec2 referencePoint, Vec2 screenSize);

private:
    struct Gesture {
        bool active = false;
        bool isDrag = false;
        double startTime = 0;  // frame end time of the press
        Vec2 from{0, 0};
        Vec2 to{0, 0};         // reference points
        float duration = 0;
        Vec2 current{0, 0};    // screen point last sent
    };
    void fire(World& world, const ScriptAction& action, double frameEnd);
    void advanceGesture(World& world, double frameEnd);
    void releaseGesture(World& world);

    Script script_;
    std::size_t next_ = 0;
    Gesture gesture_;
    std::vector<KeyCode> keysToRelease_;
    std::vector<std::string> errors_;
    std::vector<std::string> shotsDue_;
    bool quitRequested_ = false;
};

}  // namespace engine
