// SPDX-License-Identifier: GPL-3.0-or-later
#include "po_file.h"

#include <cstdio>
#include <set>

namespace {

// Always returns false, so a caller can report and stop in one statement: return Fail(...). The
// message is prefixed "line N: ".
bool Fail(std::string* error, int line, const std::string& message) {
  *error = "line " + std::to_string(line) + ": " + message;
  return false;
}

// A quoted string starting at text[at] == '"', C escapes resolved, appended to *out.
bool ReadQuoted(const std::string& text, size_t at, std::string* out, std::string* problem) {
  // The caller guarantees text[at] is the opening quote, so reading starts one character later.
  size_t i = at + 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] != '\\') {
      *out += text[i];
      continue;
    }
    // A backslash as the last character leaves the loop with i at the end, which is reported as an
    // unterminated string.
    if (++i >= text.size()) break;
    switch (text[i]) {
      case 'n':
        *out += '\n';
        break;
      case 't':
        *out += '\t';
        break;
      case '"':
        *out += '"';
        break;
      case '\\':
        *out += '\\';
        break;
      default:
        *problem = std::string("unknown escape \\") + text[i];
        return false;
    }
  }
  // The loop ran out of text without meeting a closing quote.
  if (i >= text.size()) {
    *problem = "unterminated string";
    return false;
  }
  // Only blanks may follow the closing quote, so two strings on one line, such as "a" "b", are
  // refused.
  for (size_t j = i + 1; j < text.size(); ++j) {
    if (text[j] != ' ' && text[j] != '\t' && text[j] != '\r') {
      *problem = "text after the closing quote";
      return false;
    }
  }
  return true;
}

std::string Trim(const std::string& line) {
  size_t begin = line.find_first_not_of(" \t\r");
  // An all-blank line becomes empty, which ParsePo skips.
  if (begin == std::string::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(begin, end - begin + 1);
}

// A C string literal: UTF-8 bytes as they are, quotes, backslashes and control bytes escaped.
std::string Literal(const std::string& text) {
  // Bytes of 0x80 and above pass through unchanged, so UTF-8 text stays readable in the generated
  // file.
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char octal[8];
      // Always three octal digits (a newline becomes \012), so a digit that follows can never join
      // the escape.
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

// Reads a .po or .pot file line by line, with field telling continuation strings where to go. "#:"
// references and "#," flags are held back until the next msgid, which takes them over. Any keyword
// but msgid and msgstr refuses the file.
bool ParsePo(const std::string& text, std::vector<PoEntry>* entries, std::string* error) {
  entries->clear();
  enum Field { NONE, MSGID, MSGSTR } field = NONE;
  PoEntry entry;
  bool has_msgid = false, has_msgstr = false;
  bool pending_fuzzy = false, pending_c_format = false;
  std::string pending_references;
  const auto finish = [&]() {
    if (has_msgid) entries->push_back(entry);
    entry = PoEntry();
    has_msgid = has_msgstr = false;
    field = NONE;
  };
  int number = 0;
  // Runs while at <= size, so a last line without a newline is still read; a text ending in a
  // newline yields one more empty line, which is skipped.
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = Trim(text.substr(at, end - at));
    at = end + 1;
    ++number;
    if (line.empty()) continue;
    std::string problem;
    if (line[0] == '#') {
      if (line.rfind("#:", 0) == 0) {
        if (!pending_references.empty()) pending_references += ' ';
        pending_references += Trim(line.substr(2));
      } else if (line.rfind("#,", 0) == 0) {
        // "fuzzy" anywhere on the flags line marks the entry. " c-format" needs a space before it,
        // so "no-c-format" does not match, since a hyphen precedes its "c".
        pending_fuzzy = pending_fuzzy || line.find("fuzzy") != std::string::npos;
        pending_c_format = pending_c_format || line.find(" c-format") != std::string::npos;
      }
      continue;
    }
    if (line[0] == '"') {
      // A bare string continues the current msgid or msgstr and is appended to it.
      if (field == NONE) return Fail(error, number, "a string outside an entry");
      if (!ReadQuoted(line, 0, field == MSGID ? &entry.msgid : &entry.msgstr, &problem))
        return Fail(error, number, problem);
      continue;
    }
    const size_t space = line.find_first_of(" \t");
    const std::string keyword = line.substr(0, space);
    const size_t quote = space == std::string::npos ? space : line.find_first_not_of(" \t", space);
    if (keyword == "msgid") {
      // A second msgid before the first one's msgstr is refused.
      if (has_msgid && !has_msgstr) return Fail(error, number, "msgid without a msgstr before it");
      // Stores the previous entry, if any, before this one starts.
      finish();
      entry.line = number;
      entry.fuzzy = pending_fuzzy;
      entry.c_format = pending_c_format;
      entry.references = pending_references;
      pending_fuzzy = pending_c_format = false;
      pending_references.clear();
      has_msgid = true;
      field = MSGID;
    } else if (keyword == "msgstr") {
      // Refuses a msgstr before any msgid, or a second msgstr for the same entry.
      if (!has_msgid || has_msgstr) return Fail(error, number, "msgstr without its msgid");
      has_msgstr = true;
      field = MSGSTR;
    } else if (keyword == "msgctxt" || keyword.rfind("msgid_plural", 0) == 0 ||
               keyword.rfind("msgstr[", 0) == 0) {
      return Fail(error, number, keyword + " is not used by the game");
    } else {
      return Fail(error, number, "unknown keyword '" + keyword + "'");
    }
    if (quote == std::string::npos || line[quote] != '"')
      return Fail(error, number, keyword + " needs a quoted string");
    if (!ReadQuoted(line, quote, field == MSGID ? &entry.msgid : &entry.msgstr, &problem))
      return Fail(error, number, problem);
  }
  // Reported at the line of the unfinished msgid.
  if (has_msgid && !has_msgstr) return Fail(error, entry.line, "msgid without a msgstr");
  // Keeps the last entry. The header, with its empty msgid, is kept too; the writers below skip
  // it.
  finish();
  return true;
}

// Lists the printf conversions in order: flags, width, precision and length are skipped, then the
// conversion letter is taken. "%%" is not listed, and a "%" cut off by the end of the text is kept
// as it stands. "%3d of %s 100%%" gives {"%3d", "%s"}.
std::vector<std::string> FormatConversions(const std::string& text) {
  std::vector<std::string> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    size_t j = i + 1;
    while (j < text.size() &&
           std::string("-+ #0123456789.*lhzjt").find(text[j]) != std::string::npos)
      ++j;
    if (j >= text.size()) {
      found.push_back(text.substr(i));
      break;
    }
    if (text[j] != '%') found.push_back(text.substr(i, j - i + 1));
    i = j;
  }
  return found;
}

// Writes one literal per msgid and refuses a msgid that appears twice. The closing "" row keeps
// the array non-empty, so the count excludes it.
bool WriteSourceCatalogue(const std::vector<PoEntry>& extracted, std::string* source,
                          std::string* error) {
  std::set<std::string> seen;
  std::string rows;
  int count = 0;
  for (const PoEntry& entry : extracted) {
    if (entry.msgid.empty()) continue;  // the header
    if (!seen.insert(entry.msgid).second)
      return Fail(error, entry.line, "\"" + entry.msgid + "\" appears twice");
    rows += "    " + Literal(entry.msgid) + ",\n";
    ++count;
  }
  *source =
      "// Generated at build time from the texts the code draws (GameText and N_); edit the "
      "code instead.\n"
      "#include \"core/texts.h\"\n\n"
      "const char* const SourceTexts[] = {\n" +
      rows +
      "    \"\",  // keeps the array non-empty\n};\n"
      "const int SOURCE_TEXT_COUNT = " +
      std::to_string(count) + ";\n";
  return true;
}

// Checks in both directions, ignoring the header. Texts the code draws but the translation lacks
// are listed first, with their references; then entries the code no longer draws, with their
// lines.
std::vector<std::string> CompareWithCode(const std::vector<PoEntry>& translation,
                                         const std::vector<PoEntry>& extracted) {
  std::set<std::string> drawn, translated;
  for (const PoEntry& entry : extracted) drawn.insert(entry.msgid);
  for (const PoEntry& entry : translation) translated.insert(entry.msgid);
  std::vector<std::string> problems;
  for (const PoEntry& entry : extracted) {
    if (entry.msgid.empty() || translated.count(entry.msgid) != 0) continue;
    std::string where = entry.references.empty() ? "" : " (" + entry.references + ")";
    problems.push_back("lacks \"" + entry.msgid + "\", which the code draws" + where +
                       ": add an entry for it (a msgstr left empty shows the Japanese)");
  }
  for (const PoEntry& entry : translation) {
    if (entry.msgid.empty() || drawn.count(entry.msgid) != 0) continue;
    problems.push_back(
        "line " + std::to_string(entry.line) + ": \"" + entry.msgid +
        "\" is not drawn anywhere in the code: remove its entry, or correct its msgid");
  }
  return problems;
}

// Duplicates are checked before fuzzy or empty entries are dropped, so even a fuzzy duplicate is
// refused. Only entries with a non-empty, non-fuzzy msgstr reach the table.
bool WriteTextTable(const std::vector<PoEntry>& entries, const std::string& table_name,
                    const std::string& count_name, std::string* source, std::string* error) {
  std::set<std::string> seen;
  std::string rows;
  int count = 0;
  for (const PoEntry& entry : entries) {
    if (entry.msgid.empty()) continue;  // the header
    if (!seen.insert(entry.msgid).second)
      return Fail(error, entry.line, "\"" + entry.msgid + "\" appears twice");
    if (entry.fuzzy || entry.msgstr.empty()) continue;
    // The conversions must match in order as well as in kind: "%d/%s" translated as "%s/%d" is
    // refused.
    if (FormatConversions(entry.msgid) != FormatConversions(entry.msgstr))
      return Fail(error, entry.line,
                  "the translation of \"" + entry.msgid + "\" must keep its % conversions");
    rows += "    {" + Literal(entry.msgid) + ", " + Literal(entry.msgstr) + "},\n";
    ++count;
  }
  *source =
      "// Generated from a .po file at build time; edit the .po file instead.\n"
      "#include \"core/texts.h\"\n\n"
      "const TextPair " +
      table_name + "[] = {\n" + rows +
      "    {\"\", \"\"},  // keeps the array non-empty\n};\n"
      "const int " +
      count_name + " = " + std::to_string(count) + ";\n";
  return true;
}
