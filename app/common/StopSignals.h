#pragma once
// The signals that end the app the way quitting it does: SIGTERM (the system or a service manager),
// SIGINT (Ctrl+C) and SIGHUP (the terminal closed). The handler only notes the signal; the app's main
// loop sees it, runs its ordinary quit path (which saves the game) and then ends with ExitStatus(),
// 128 + the signal's number, as a shell reports a process ended by that signal.
//
// Shared by every program under app/. A program with a window must switch SDL's own handling of these
// signals off (SDL_HINT_NO_SIGNAL_HANDLERS "1" before SDL_Init) so that this handler is the one that
// runs; closing the window stays an ordinary quit with status 0.
namespace app {

class StopSignals {
public:
    // Installs the handler for the three signals. A second signal of any of them while the app is
    // quitting ends it at once (the handler resets itself), should the quit path hang.
    static void Install();
    // The signal received, or 0.
    static int Received();
    // 128 + Received(), or 0 when no signal came.
    static int ExitStatus();
    // Forgets a received signal (for tests that install the handler more than once).
    static void Reset();
};

}  // namespace app
