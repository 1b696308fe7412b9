# Every test unit parses GoogleTest and most of these library headers: with clang (the
# hardening and the web builds), parsed once a target. g++ 12 is left without: through a
# precompiled header it warns falsely of std::string copies out of bounds (-Warray-bounds).
function(zorban_precompile_test_headers target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <algorithm> <filesystem>
      <fstream> <memory> <sstream> <string> <vector>)
  endif()
endfunction()
