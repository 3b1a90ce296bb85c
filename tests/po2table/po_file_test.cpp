// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the translators' .po files and the table the game links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "po_file.h"

namespace {

TEST(PoFileTest, ReadsEntriesWithTheirFlags) {
  // The last entry follows a continuation line with no blank line between, and ParsePo still
  // starts a new entry at its msgid.
  const std::string text =
      "# translator comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: en\\n\"\n"
      "\n"
      "#. drawn on the title\n"
      "#: src/screens/a.cpp:3\n"
      "#: src/screens/b.cpp:7\n"
      "msgid \"はい\"\n"
      "msgstr \"Yes\"\n"
      "\n"
      "#, fuzzy, c-format\n"
      "msgid \"ラウンド　%d\"\n"
      "msgstr \"\"\n"
      "\"Round \"\n"
      "\"%d\"\n"
      "msgid \"a \\\"quoted\\\" \\\\ text\"\n"
      "msgstr \"\"\n";
  std::vector<PoEntry> entries;
  std::string error;
  ASSERT_TRUE(ParsePo(text, &entries, &error)) << error;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].msgid, "");
  EXPECT_EQ(entries[0].msgstr, "Language: en\n");
  EXPECT_EQ(entries[1].msgid, "はい");
  EXPECT_EQ(entries[1].msgstr, "Yes");
  EXPECT_FALSE(entries[1].fuzzy);
  EXPECT_EQ(entries[1].references, "src/screens/a.cpp:3 src/screens/b.cpp:7");
  EXPECT_EQ(entries[2].msgstr, "Round %d");
  EXPECT_TRUE(entries[2].fuzzy);
  EXPECT_TRUE(entries[2].c_format);
  EXPECT_EQ(entries[2].line, 13);
  // The two "#:" lines belong to the はい entry only, so the entry after the blank line starts with
  // no references.
  EXPECT_EQ(entries[2].references, "") << "references belong to one entry";
  EXPECT_EQ(entries[3].msgid, "a \"quoted\" \\ text");
}

// Each malformed text must make ParsePo fail, and its error must contain the given fragment, which
// often includes the 1-based line where the problem was found.
TEST(PoFileTest, BadFilesSayWhereAndWhy) {
  struct Case {
    const char* text;
    const char* message_part;
  };
  const Case cases[] = {
      {"msgid \"a\"\n", "line 1: msgid without a msgstr"},
      {"msgid \"a\"\nmsgid \"b\"\nmsgstr \"\"\n", "line 2: msgid without a msgstr before it"},
      {"msgstr \"a\"\n", "line 1: msgstr without its msgid"},
      {"\"loose\"\n", "outside an entry"},
      {"msgid \"a\nmsgstr \"\"\n", "line 1: unterminated string"},
      {"msgid \"a\" x\nmsgstr \"\"\n", "after the closing quote"},
      {"msgid \"\\q\"\nmsgstr \"\"\n", "unknown escape"},
      {"msgid a\nmsgstr \"\"\n", "needs a quoted string"},
      {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"\"\n", "msgctxt is not used"},
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"\"\n", "msgid_plural is not used"},
      {"msgid \"a\"\nmsgstr \"b\"\nbogus \"c\"\n", "line 3: unknown keyword 'bogus'"},
  };
  for (const Case& c : cases) {
    std::vector<PoEntry> entries;
    std::string error;
    EXPECT_FALSE(ParsePo(c.text, &entries, &error)) << c.text;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.text << " -> " << error;
  }
}

// WriteTextTable writes only entries that have a non-empty msgstr and are not fuzzy. The header
// entry is dropped too, so of these four entries only はい is written and the count constant is 1.
TEST(PoFileTest, TableKeepsTranslatedEntriesOnly) {
  std::vector<PoEntry> entries(4);
  entries[0] = {"", "Language: en\n"};
  entries[1] = {"はい", "Yes \"sure\"\n"};
  entries[2] = {"いいえ", ""};             // untranslated: the game shows the source
  entries[3] = {"続ける", "Go on", true};  // fuzzy: likewise
  std::string source, error;
  ASSERT_TRUE(WriteTextTable(entries, "Table", "TABLE_COUNT", &source, &error)) << error;
  // The written msgstr escapes quotes as \" and writes the newline as the octal escape \012.
  EXPECT_NE(source.find("{\"はい\", \"Yes \\\"sure\\\"\\012\"},"), std::string::npos) << source;
  EXPECT_EQ(source.find("いいえ"), std::string::npos);
  EXPECT_EQ(source.find("続ける"), std::string::npos);
  EXPECT_NE(source.find("const int TABLE_COUNT = 1;"), std::string::npos) << source;
}

// A translation must use the same conversions in the same order and number as its msgid. %% is a
// literal and needs no argument, so "%d%%" and "%d %%" match, while "Round %s" and an extra %d do
// not.
TEST(PoFileTest, TranslationsKeepTheirConversions) {
  struct Case {
    const char* msgid;
    const char* msgstr;
    bool good;
  };
  const Case cases[] = {
      {"ラウンド　%d", "Round %d", true},
      {"%d%%", "%d %%", true},
      {"ラウンド　%d", "Round", false},
      {"ラウンド　%d", "Round %s", false},
      {"ラウンド　%d", "Round %d of %d", false},
      {"はい", "100%", false},  // a lone % would read an argument that is not there
      {"%d と %d", "%d and %d", true},
  };
  for (const Case& c : cases) {
    std::vector<PoEntry> entries(1);
    entries[0] = {c.msgid, c.msgstr};
    std::string source, error;
    EXPECT_EQ(WriteTextTable(entries, "T", "N", &source, &error), c.good) << c.msgstr;
  }
  // The same msgid written twice is rejected, even when both translations agree.
  std::vector<PoEntry> twice(2);
  twice[0] = twice[1] = {"はい", "Yes"};
  std::string source, error;
  EXPECT_FALSE(WriteTextTable(twice, "T", "N", &source, &error));
  EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
}

// WriteSourceCatalogue writes each extracted msgid in the order given, one per line as four
// spaces, the quoted text and a comma. It skips the header and counts the three texts.
TEST(PoFileTest, CatalogueKeepsTheCodesOrder) {
  std::vector<PoEntry> extracted(4);
  extracted[0] = {"", "Content-Type: text/plain; charset=UTF-8\n", true};
  extracted[1] = {"決定", ""};
  extracted[2] = {"ラウンド　%d", ""};
  extracted[3] = {"a \"quoted\" text", ""};
  std::string source, error;
  ASSERT_TRUE(WriteSourceCatalogue(extracted, &source, &error)) << error;
  const size_t first = source.find("    \"決定\",\n");
  const size_t second = source.find("    \"ラウンド　%d\",\n");
  const size_t third = source.find("    \"a \\\"quoted\\\" text\",\n");
  ASSERT_NE(first, std::string::npos) << source;
  ASSERT_NE(second, std::string::npos) << source;
  ASSERT_NE(third, std::string::npos) << source;
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_EQ(source.find("Content-Type"), std::string::npos) << "the header is no text";
  EXPECT_NE(source.find("const int SOURCE_TEXT_COUNT = 3;"), std::string::npos) << source;

  // Adding a second 決定 makes the whole catalogue fail, with an error saying it appears twice.
  extracted.push_back({"決定", ""});
  EXPECT_FALSE(WriteSourceCatalogue(extracted, &source, &error));
  EXPECT_NE(error.find("appears twice"), std::string::npos) << error;
}

// A translation holds exactly the texts the code draws; an entry may stay untranslated.
TEST(PoFileTest, TranslationHoldsExactlyTheDrawnTexts) {
  // The fields are filled in the order msgid, msgstr, fuzzy, c_format, line, references. Only the
  // extracted entries carry references, and these show up in the "lacks" messages.
  const std::vector<PoEntry> extracted = {
      {"", "Language: \n"},
      {"はい", "", false, false, 10, "src/screens/menu_cursor.cpp:65"},
      {"いいえ", "", false, false, 14, "src/screens/menu_cursor.cpp:66"},
  };
  struct Case {
    std::vector<PoEntry> translation;
    std::vector<std::string> message_parts;  // one a problem, in order
  };
  const Case cases[] = {
      {{{"", "Language: en\n"}, {"いいえ", "No"}, {"はい", "Yes"}}, {}},
      {{{"はい", ""}, {"いいえ", "No", true}}, {}},  // empty and fuzzy entries count
      {{{"はい", "Yes"}},
       {"lacks \"いいえ\", which the code draws (src/screens/menu_cursor.cpp:66)"}},
      {{{"はい", "Yes"}, {"いいえ", "No"}, {"続ける", "Continue", false, false, 21}},
       {"line 21: \"続ける\" is not drawn anywhere in the code"}},
      {{{"はい", "Yes"}, {"いいえ ", "No", false, false, 7}},
       {"lacks \"いいえ\"", "line 7: \"いいえ \" is not drawn anywhere"}},
      {{}, {"lacks \"はい\"", "lacks \"いいえ\""}},
  };
  for (const Case& c : cases) {
    // CompareWithCode lists missing texts first, in extracted order, and then texts the code never
    // draws, with their line. Matching is exact, so "いいえ " with a trailing space counts as both a
    // missing and an extra text. Neither side's header is reported.
    const std::vector<std::string> problems = CompareWithCode(c.translation, extracted);
    ASSERT_EQ(problems.size(), c.message_parts.size()) << c.translation.size();
    for (size_t i = 0; i < problems.size(); ++i)
      EXPECT_NE(problems[i].find(c.message_parts[i]), std::string::npos) << problems[i];
  }
}

}  // namespace
