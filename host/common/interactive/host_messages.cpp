/*
 * Holds one message and its expiry time; a new message replaces the old at once, and an expired
 * one is cleared only when shown() is next asked.
 */
#include "host/common/interactive/host_messages.h"

#include <cstdio>

namespace host {

namespace {

constexpr auto kShownFor = std::chrono::seconds(5);

}  // namespace

void HostMessages::tell(std::string message, Clock::time_point now) {
  message_ = std::move(message);
  until_ = now + kShownFor;
}

void HostMessages::warn(std::string message, Clock::time_point now) {
  // Printed first, since tell() takes the string over.
  std::fprintf(stderr, "zorban: %s\n", message.c_str());
  tell(std::move(message), now);
}

const std::string& HostMessages::shown(Clock::time_point now) {
  if (!message_.empty() && now >= until_) message_.clear();
  return message_;
}

}  // namespace host
