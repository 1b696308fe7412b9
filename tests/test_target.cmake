# What the two test executables of many units (zorban_tests, zorban_wasm_tests) share.
function(zorban_test_target target)
  # The tests' own code is compiled without optimisation, in half the time of -O2 with either
  # compiler; they run hardly slower, since the program they check, where the work is done, is
  # built as for a player.
  target_compile_options(${target} PRIVATE -O0)
  # Every test unit parses GoogleTest and most of these library headers: with clang (the
  # hardening and the web builds), parsed once a target. g++ 12 is left without: through a
  # precompiled header it warns falsely of std::string copies out of bounds (-Warray-bounds).
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <filesystem>
      <fstream> <memory> <sstream> <string> <vector>)
  endif()
endfunction()
