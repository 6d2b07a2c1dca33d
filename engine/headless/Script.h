#pragma once
// Timed input for headless runs, one action a line:
//   at 1.5 tap 540 960              press and release at a point
//   at 2 drag 540 960 540 600 0.5   from, to, seconds
//   at 3 press NAME                 click the active button or toggle whose object is named NAME
//   at 3 try-press NAME             the same, but a widget that is hidden or not interactable (a price
//                                   the player cannot pay yet) is skipped and counted, not an error
//                                   (a name with spaces goes in double quotes)
//   at 4 key R                      key down, key up the next frame (names as in KeyCode.h)
//   at 30 pause / at 31 resume      app pause and resume
//   at 600 quit                     end the run through the quit path
//   at 7 act NAME [ARGS]            run the game's player action NAME with its argument words (the
//                                   game registers the actions, see engine/headless/ScriptActs.h); a
//                                   refused action is a failure (errors(), failed())
//   at 7 try-act NAME [ARGS]        the same, but a refused action is skipped and counted
//   at 5 shot FILE                  draw the frame off-screen into a PNG file; FILE is a relative path
//                                   inside the runner's shots folder (no "..", not absolute)
// `#` starts a comment, blank lines are fine. Times are real seconds since start (not negative); points
// are in the 1080x1920 reference screen, origin top-left, y down, and must lie on it.
// Parsing stops at the first bad line and names it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/headless/ScriptAction.h"
#include "engine/io/ParseResult.h"

namespace engine {

class Script;

// Why a shot's file name would leave the shots folder (absolute, a ".." part, empty); empty when fine.
std::string checkShotName(std::string_view name);

// Where in a script a fault lies, as every script message names it: "script line 3".
std::string scriptLinePlace(int line);

class Script {
public:
    Script() = default;
    explicit Script(std::vector<ScriptAction> actions);

    // Actions sorted by time; actions with equal times keep their order in the text. A bad line is an error
    // whose place is that line ("script line 3"); load() names the file in it too, and a file that cannot
    // be read is an error with no place and the reason it cannot.
    static ParseResult<Script> parse(std::string_view text);
    static ParseResult<Script> load(const std::string& path);
    // A script file larger than this is refused unread (a script is a few hundred lines).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
};

}  // namespace engine
