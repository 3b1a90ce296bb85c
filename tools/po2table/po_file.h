// Reading a gettext .po file and writing it as a C++ table of the game's texts.
#pragma once

#include <string>
#include <vector>

struct PoEntry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  bool c_format = false;
  int line = 0;  // of the msgid
};

// The entries of a .po file, the header (empty msgid) included. Plural forms and contexts are
// refused: the game has no use for them. false with *error ("line N: ...") on bad text.
bool ParsePo(const std::string& text, std::vector<PoEntry>* entries, std::string* error);

// The printf conversions of a text, in order ("%d", "%s", ...; "%%" is none).
std::vector<std::string> FormatConversions(const std::string& text);

// The C++ source of the table: every entry with a translation that is not fuzzy. false with
// *error when a translation's conversions differ from its source's (the game would read the
// wrong arguments) or a source appears twice.
bool WriteTextTable(const std::vector<PoEntry>& entries, const std::string& table_name,
                    const std::string& count_name, std::string* source, std::string* error);
