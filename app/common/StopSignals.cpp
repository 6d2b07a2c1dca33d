/*
 * Records a stop signal in one flag that other code polls.
 */
#include "app/common/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace app {

namespace {

// This type can be written whole from inside a signal handler.
volatile std::sig_atomic_t g_received = 0;

void onStopSignal(int signal) { g_received = signal; }

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return g_received; }

// SIGTERM, number 15 on Linux, gives 143.
int StopSignals::ExitStatus() { return g_received ? 128 + g_received : 0; }

void StopSignals::Reset() { g_received = 0; }

}  // namespace app
