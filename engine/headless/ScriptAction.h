#pragma once
// One timed action of a headless input script. Points are in the 1080x1920 reference screen, origin
// top-left, y down (as written in the script).
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

struct ScriptAction {
    enum class Verb { Tap, Drag, Press, TryPress, Key, Pause, Resume, Quit, Shot, Act, TryAct };

    double time = 0;          // real seconds since start
    Verb verb = Verb::Tap;
    Vec2 from{0, 0};          // tap point, drag start
    Vec2 to{0, 0};            // drag end
    float duration = 0;       // drag seconds
    std::string name;         // press, try-press: the widget's object name; shot: the picture's file;
                              // act, try-act: the action's name
    std::vector<std::string> args;  // act, try-act: the words after the name
    KeyCode key = KeyCode::None;
    int line = 0;             // 1-based line in the script text
};

const char* scriptVerbName(ScriptAction::Verb verb);

}  // namespace engine
