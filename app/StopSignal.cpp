#include "app/StopSignal.h"

#include <signal.h>

namespace app {

namespace {
volatile sig_atomic_t stopSignal = 0;

void OnStop(int signal) { stopSignal = signal; }
}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // Interrupted calls are restarted: every file call of the game retries on EINTR anyway.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGXFSZ, SIG_IGN);
}

int StopRequested() { return stopSignal; }

void ClearStopRequest() { stopSignal = 0; }

}  // namespace app
