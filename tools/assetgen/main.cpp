// assetgen <outdir>: writes every picture and sound of Zelvane under outdir.
#include <cstdio>
#include <string>

#include "assetgen.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen <outdir>\n");
    return 2;
  }
  std::string err;
  if (!ag::GenerateAll(argv[1], &err)) {
    std::fprintf(stderr, "assetgen: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
