// po2table IN.po OUT.cpp TABLE COUNT: the game's table of one language, written whole or not at
// all.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "po_file.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: po2table IN.po OUT.cpp TABLE COUNT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    std::fprintf(stderr, "po2table: cannot read %s\n", argv[1]);
    return 1;
  }
  std::vector<PoEntry> entries;
  std::string source, error;
  if (!ParsePo(text, &entries, &error) ||
      !WriteTextTable(entries, argv[3], argv[4], &source, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
      std::fprintf(stderr, "po2table: cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "po2table: cannot write %s\n", argv[2]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
