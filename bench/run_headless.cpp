/*
 * Starts the headless program as a child process, waits for it and returns the processor time the
 * system charged to it.
 */
#include "bench/run_headless.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

namespace bench {

double run_headless(const std::vector<std::string>& arguments) {
  std::string program = ZORBAN_HEADLESS;
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, which must stay unchanged until the spawn
  // returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid;
  // posix_spawn returns its error number, so errno is not consulted.
  if (int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      error != 0)
    throw std::runtime_error(program + ": " + std::strerror(error));
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone, where getrusage would add up all children waited
  // for. A child ended by a signal also counts as failed.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string line = program;
    for (const std::string& a : arguments) line += " " + a;
    throw std::runtime_error(line + " failed");
  }
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
