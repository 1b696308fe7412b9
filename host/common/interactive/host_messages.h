#pragma once
// The host's own messages to its user (a snapshot saved, a file refused, a screenshot): the
// newest shows for a few seconds; a warning goes to standard error too.

#include <string>

#include "host/common/time/clock.h"

namespace host {

class HostMessages {
 public:
  void tell(std::string message, Clock::time_point now);
  void warn(std::string message, Clock::time_point now);
  // The message on show at `now`; empty when none is.
  const std::string& shown(Clock::time_point now);

 private:
  std::string message_;
  Clock::time_point until_;
};

}  // namespace host
