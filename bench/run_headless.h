#pragma once
// zorban-headless run as a process of its own, as the tests and tools run it.

#include <string>
#include <vector>

namespace bench {

// Runs zorban-headless with the arguments; throws unless it exits with status 0.
void run_headless(const std::vector<std::string>& arguments);

}  // namespace bench
