// zurerev: the host program that opens drawings, loads the plug-ins and runs their commands.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::puts("usage: zurerev [drawing.dxf ...] [--script FILE] [--save-as OUT.dxf]");
      return 0;
    }
  }
  std::fputs("zurerev: the command line is not built yet\n", stderr);
  return 1;
}
