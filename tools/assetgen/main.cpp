// SPDX-License-Identifier: GPL-3.0-or-later
// assetgen <outdir>: writes every picture and sound of Zelvane under outdir.
// assetgen --icons <outdir>: writes the desktop icons under outdir (NxN/apps/zelvane.png).
#include <cstdio>
#include <string>

#include "assetgen.h"

int main(int argc, char** argv) {
  const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
  if (argc != 2 && !icons) {
    std::fprintf(stderr, "usage: assetgen <outdir> | assetgen --icons <outdir>\n");
    return 2;
  }
  std::string err;
  if (icons ? !ag::WriteDesktopIcons(argv[2], &err) : !ag::GenerateAll(argv[1], &err)) {
    std::fprintf(stderr, "assetgen: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
