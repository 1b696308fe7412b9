#pragma once
// zorban-headless run as a process of its own, as the tests and tools run it.

#include <string>
#include <vector>

namespace bench {

// Runs zorban-headless with the arguments: the processor time it used (user and system), in
// seconds. Throws unless it exits with status 0.
double run_headless(const std::vector<std::string>& arguments);

}  // namespace bench
