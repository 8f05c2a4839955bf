// Built with the flags of every other target and never installed. It formats an argument into a
// fixed buffer, truncating safely, which the fortified libc call checks whenever the build
// fortifies. Vantor itself makes no such call, which leaves the checker nothing to see in it.
#include <cstdio>

int main(int argc, char* argv[]) {
  char name[16];
  std::snprintf(name, sizeof name, "%d:%s", argc, argc > 1 ? argv[1] : "");
  return std::puts(name) < 0 ? 1 : 0;
}
