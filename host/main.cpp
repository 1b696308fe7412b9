#include <cstdio>

int main() {
  std::puts("zorban: the program frame is not built yet");
  return 0;
}
