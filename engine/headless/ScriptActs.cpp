#include "engine/headless/ScriptActs.h"

#include <utility>

namespace engine {

ScriptActs::Outcome ScriptActs::run(const std::string& name, const std::vector<std::string>& args) {
    if (!handler_) return {false, "no actions in this world"};
    return handler_(name, args);
}

void ScriptActs::queue(std::string name, std::vector<std::string> args, Done done) {
    if (tap_) tap_(name, args);
    pending_.push_back({std::move(name), std::move(args), std::move(done)});
}

void ScriptActs::beginFrame(World&) {
    // An act may queue another (a handler that scripts); that one waits for the next frame.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due) {
        const Outcome outcome = run(p.name, p.args);
        if (p.done) p.done(outcome);
    }
}

}  // namespace engine
