// SPDX-License-Identifier: GPL-3.0-or-later
// Reading gettext .po files and writing them as the game's C++ tables: the catalogue of the
// texts the code draws (from the .pot xgettext extracts) and a language's translations.
#pragma once

#include <string>
#include <vector>

struct PoEntry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  bool c_format = false;
  int line = 0;                 // of the msgid
  std::string references = "";  // the "#:" lines: where the code holds the text
};

// The entries of a .po file, the header (empty msgid) included. Plural forms and contexts are
// refused: the game has no use for them. false with *error ("line N: ...") on bad text.
bool ParsePo(const std::string& text, std::vector<PoEntry>* entries, std::string* error);

// The printf conversions of a text, in order ("%d", "%s", ...; "%%" is none).
std::vector<std::string> FormatConversions(const std::string& text);

// The C++ source of SourceTexts: every text extracted from the code, in the order it stands
// there. false with *error when a text appears twice.
bool WriteSourceCatalogue(const std::vector<PoEntry>& extracted, std::string* source,
                          std::string* error);

// Where a translation and the texts the code draws part, one message a text, each naming it:
// a text the translation lacks, and an entry for a text the code does not draw. Empty when
// they hold the same texts; a translation left empty or fuzzy still counts as an entry.
std::vector<std::string> CompareWithCode(const std::vector<PoEntry>& translation,
                                         const std::vector<PoEntry>& extracted);

// The C++ source of the table: every entry with a translation that is not fuzzy. false with
// *error when a translation's conversions differ from its source's (the game would read the
// wrong arguments) or a source appears twice.
bool WriteTextTable(const std::vector<PoEntry>& entries, const std::string& table_name,
                    const std::string& count_name, std::string* source, std::string* error);
