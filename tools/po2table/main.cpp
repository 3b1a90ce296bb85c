// SPDX-License-Identifier: GPL-3.0-or-later
// po2table catalogue TEXTS.pot OUT.cpp: the catalogue of the texts the code draws (SourceTexts),
// from the .pot xgettext extracts.
// po2table translation TEXTS.pot IN.po OUT.cpp TABLE COUNT: one language's table, refused while
// IN.po lacks a text the code draws or holds one it no longer draws.
// Either file is written whole or not at all, and left alone when it would not change, so
// editing code that draws no new text recompiles nothing.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "po_file.h"

namespace {

bool ReadText(const char* path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) {
    std::fprintf(stderr, "po2table: cannot read %s\n", path);
    return false;
  }
  return true;
}

bool ReadPo(const char* path, std::vector<PoEntry>* entries) {
  std::string text, error;
  if (!ReadText(path, &text)) return false;
  if (!ParsePo(text, entries, &error)) {
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
  }
  return true;
}

bool WriteIfChanged(const std::string& path, const std::string& source) {
  std::ifstream old(path, std::ios::binary);
  if (old.is_open() && std::string(std::istreambuf_iterator<char>(old),
                                   std::istreambuf_iterator<char>()) == source) {
    return true;
  }
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << source;
    out.close();
    if (!out) {
      std::fprintf(stderr, "po2table: cannot write %s\n", temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "po2table: cannot write %s\n", path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int Catalogue(const char* pot, const char* out) {
  std::vector<PoEntry> extracted;
  std::string source, error;
  if (!ReadPo(pot, &extracted)) return 1;
  if (!WriteSourceCatalogue(extracted, &source, &error)) {
    std::fprintf(stderr, "%s: %s\n", pot, error.c_str());
    return 1;
  }
  return WriteIfChanged(out, source) ? 0 : 1;
}

int Translation(const char* pot, const char* po, const char* out, const char* table,
                const char* count) {
  std::vector<PoEntry> extracted, entries;
  if (!ReadPo(pot, &extracted) || !ReadPo(po, &entries)) return 1;
  const std::vector<std::string> problems = CompareWithCode(entries, extracted);
  for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", po, problem.c_str());
  if (!problems.empty()) return 1;
  std::string source, error;
  if (!WriteTextTable(entries, table, count, &source, &error)) {
    std::fprintf(stderr, "%s: %s\n", po, error.c_str());
    return 1;
  }
  return WriteIfChanged(out, source) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "catalogue" && argc == 4) return Catalogue(argv[2], argv[3]);
  if (mode == "translation" && argc == 7)
    return Translation(argv[2], argv[3], argv[4], argv[5], argv[6]);
  std::fprintf(stderr,
               "usage: po2table catalogue TEXTS.pot OUT.cpp\n"
               "       po2table translation TEXTS.pot IN.po OUT.cpp TABLE COUNT\n");
  return 2;
}
