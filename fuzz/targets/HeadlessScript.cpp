// The headless runner's script parser: a script either fails with the line it stopped at, or gives
// actions in time order whose numbers are those the parser promises (times finite and not negative,
// points on the reference screen, drag seconds finite and not negative, shot files inside their folder).
#include <cmath>
#include <string>

#include "engine/headless/Script.h"
#include "engine/render/ScreenSpace.h"
#include "fuzz/FuzzTarget.h"

namespace fuzz {

namespace {

bool OnScreen(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::kReferenceScreenSize.x && p.y <= engine::kReferenceScreenSize.y;
}

}  // namespace

void HeadlessScript(std::string_view input) {
    const engine::ParseResult<engine::Script> result = engine::Script::parse(input);
    if (!result.ok()) {
        Require(result.error().place.rfind("script line ", 0) == 0, "a parse error names no line");
        return;
    }
    double last = 0;
    int lastLine = 0;
    for (const engine::ScriptAction& a : result->actions()) {
        const std::string where = "line " + std::to_string(a.line) + ": ";
        Require(std::isfinite(a.time) && a.time >= 0, where + "time not finite or negative");
        Require(a.time >= last, where + "actions out of time order");
        Require(a.time > last || a.line > lastLine, where + "actions at one time out of line order");
        last = a.time;
        lastLine = a.line;
        using Verb = engine::ScriptAction::Verb;
        if (a.verb == Verb::Tap || a.verb == Verb::Drag)
            Require(OnScreen(a.from) && OnScreen(a.to), where + "a point off the screen");
        if (a.verb == Verb::Drag)
            Require(std::isfinite(a.duration) && a.duration >= 0, where + "drag seconds not finite or negative");
        if (a.verb == Verb::Press || a.verb == Verb::TryPress || a.verb == Verb::Act || a.verb == Verb::TryAct)
            Require(!a.name.empty(), where + "an empty widget or action name");
        if (a.verb != Verb::Act && a.verb != Verb::TryAct) Require(a.args.empty(), where + "words after a verb that takes none");
        if (a.verb == Verb::Shot) Require(engine::checkShotName(a.name).empty(), where + "a shot file outside its folder");
        if (a.verb == Verb::Key) Require(a.key != engine::KeyCode::None, where + "a key of no name");
    }
}

}  // namespace fuzz
