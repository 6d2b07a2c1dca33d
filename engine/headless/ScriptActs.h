#pragma once
// Where the script verb `act NAME [ARGS]` goes. The engine knows no actions: the game hands a handler
// that maps a name and its argument words to what it does. Acts queued by a script run at the start of
// the next frame, after the frame's input and widget presses (this subsystem's phase), in queue order.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class ScriptActs : public Subsystem {
public:
    static constexpr SubsystemPhase kPhase = SubsystemPhase::Services;

    struct Outcome {
        bool done = false;
        std::string why;  // when not done: one line, e.g. "costs 150, the balance is 40 (not-affordable)"
    };
    using Handler = std::function<Outcome(const std::string& name, const std::vector<std::string>& args)>;
    using Done = std::function<void(const Outcome&)>;

    void setHandler(Handler handler) { handler_ = std::move(handler); }
    bool hasHandler() const { return static_cast<bool>(handler_); }

    // Runs the act at once (without a handler: not done, "no actions in this world").
    Outcome run(const std::string& name, const std::vector<std::string>& args);
    // Runs it at the next frame's start and reports to `done`.
    void queue(std::string name, std::vector<std::string> args, Done done = {});

    void beginFrame(World& world) override;
    // Hears every act queued (a recorder of replays); null: none.
    void setTap(std::function<void(const std::string&, const std::vector<std::string>&)> tap) { tap_ = std::move(tap); }

private:
    struct Pending {
        std::string name;
        std::vector<std::string> args;
        Done done;
    };
    Handler handler_;
    std::function<void(const std::string&, const std::vector<std::string>&)> tap_;
    std::vector<Pending> pending_;
};

}  // namespace engine
