/*
 * Installs one handler for three signals; it only notes the first in a global flag, which the run
 * polls through caught.
 */
#include "host/headless/stop_signals.h"

namespace host {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t g_caught = 0;

void keep(int signal) {
  if (g_caught == 0) g_caught = signal;
}

}  // namespace

StopSignals::StopSignals() {
  // Forgets a signal kept for an earlier instance, which would stop this run at once.
  g_caught = 0;
  struct sigaction action = {};
  action.sa_handler = keep;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &action, &former_[i]);
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &former_[i], nullptr);
}

int StopSignals::caught() const {
  return g_caught;
}

}  // namespace host
