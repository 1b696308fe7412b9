#pragma once
// While one of these lives, SIGINT, SIGTERM and SIGHUP are caught and kept instead of ending
// the process, so a run can stop at its next poll point and remove what it had half written;
// the signals' former actions come back after.

#include <csignal>

namespace host {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal caught first; 0 while none has come.
  int caught() const;

 private:
  struct sigaction former_[3];
};

}  // namespace host
