// SPDX-License-Identifier: GPL-3.0-or-later
// The text catalogue: the texts the code draws, the fallback to Japanese and the choice of
// language from the locale.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/key_bindings.h"
#include "core/texts.h"

namespace {

// Searches all SOURCE_TEXT_COUNT entries with strcmp, so a text counts as present only on an exact
// byte match, format codes included.
bool InCatalogue(const char* text) {
  for (int i = 0; i < SOURCE_TEXT_COUNT; ++i) {
    if (std::strcmp(SourceTexts[i], text) == 0) return true;
  }
  return false;
}

// The build takes the catalogue from the code, so a text drawn through a table entry is in it
// only when the entry is marked.
TEST(TextCatalogueTest, CatalogueHoldsTheTextsTheCodeDraws) {
  // Every entry must be non-empty and unique. Each entry is compared with all entries before it,
  // so a duplicate is reported at its second listing.
  for (int i = 0; i < SOURCE_TEXT_COUNT; ++i) {
    const char* source = SourceTexts[i];
    ASSERT_NE(source[0], '\0') << i;
    for (int j = 0; j < i; ++j) EXPECT_STRNE(SourceTexts[j], source) << "listed twice";
  }
  for (const char* label : KeyConfigLabels) {
    // Labels that are empty or a single space are skipped; every other key-config label must be in
    // the catalogue.
    if (label[0] != '\0' && std::strcmp(label, " ") != 0) {
      EXPECT_TRUE(InCatalogue(label)) << label;
    }
  }
  // A format text is catalogued as written, with its %d, and not as any formatted result.
  for (const char* drawn : {"Prease Push Any Key", "ラウンド　%d", "はい", "GAME OVER"})
    EXPECT_TRUE(InCatalogue(drawn)) << drawn;
  EXPECT_FALSE(InCatalogue("Space")) << "key names are drawn as they are";
  // The build refuses a po/en.po that translates a text the code does not draw.
  for (int i = 0; i < ENGLISH_TEXT_COUNT; ++i)
    EXPECT_TRUE(InCatalogue(EnglishTexts[i].source)) << EnglishTexts[i].source;
}

TEST(TextCatalogueTest, MissingEnglishFallsBackToJapanese) {
  // An empty translation, a null translation and a source missing from the table all give back the
  // source unchanged.
  const TextPair table[] = {{"はい", "Yes"}, {"いいえ", ""}, {"続ける", nullptr}};
  EXPECT_STREQ(TranslateWith(table, 3, "はい"), "Yes");
  EXPECT_STREQ(TranslateWith(table, 3, "いいえ"), "いいえ") << "empty translation";
  EXPECT_STREQ(TranslateWith(table, 3, "続ける"), "続ける") << "no translation";
  EXPECT_STREQ(TranslateWith(table, 3, "終了"), "終了") << "not in the table";
  // The count bounds the search, so a count of 0 finds nothing even though the table holds the
  // text.
  EXPECT_STREQ(TranslateWith(table, 0, "はい"), "はい") << "an empty table";
}

TEST(TextCatalogueTest, LanguageSwitchesEveryText) {
  // The language is global state, and this test leaves it set to Japanese.
  SetLanguage(LANGUAGE_ENGLISH);
  EXPECT_STREQ(GameText("コインを全てとれ"), "Take all the coins");
  EXPECT_STREQ(GameText("ラウンド　%d"), "Round %d");
  EXPECT_STREQ(GameText("Space"), "Space") << "key names stay as they are";
  SetLanguage(LANGUAGE_JAPANESE);
  const char* source = "コインを全てとれ";
  // EXPECT_EQ compares pointers here: in Japanese, GameText hands back the very pointer it was
  // given.
  EXPECT_EQ(GameText(source), source);
}

TEST(TextCatalogueTest, LanguageFollowsTheLocale) {
  struct Case {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
  };
  const Language JA = LANGUAGE_JAPANESE, EN = LANGUAGE_ENGLISH;
  // LC_ALL comes first, then LC_MESSAGES, then LANG, and the first value that is neither null nor
  // empty decides. C, POSIX, C.UTF-8, "ja" and ja_JP names give Japanese, as does having no value
  // at all; anything else gives English. For example, {"", "ja_JP.EUC-JP", "en_US"} skips the
  // empty LC_ALL and settles on Japanese.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, JA},
      {"", "", "", JA},
      {nullptr, nullptr, "C", JA},
      {nullptr, nullptr, "C.UTF-8", JA},
      {nullptr, nullptr, "POSIX", JA},
      {nullptr, nullptr, "ja_JP.UTF-8", JA},
      {nullptr, nullptr, "ja", JA},
      {nullptr, nullptr, "en_US.UTF-8", EN},
      {nullptr, nullptr, "de_DE@euro", EN},
      {nullptr, nullptr, "Cy_GB", EN},              // C only as a whole name
      {"ja_JP.UTF-8", nullptr, "en_GB.UTF-8", JA},  // LC_ALL first
      {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", EN},
      {nullptr, "fr_FR.UTF-8", "ja_JP.UTF-8", EN},  // then LC_MESSAGES
      {"", "ja_JP.EUC-JP", "en_US", JA},            // an empty value is skipped
      {"", "", "en_US", EN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LanguageFromLocale(c.lc_all, c.lc_messages, c.lang), c.expected)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(TextCatalogueTest, CommandLineOverSettingsOverLocale) {
  struct Case {
    int option, setting;
    const char* lang;
    Language expected;
  };
  const Language JA = LANGUAGE_JAPANESE, EN = LANGUAGE_ENGLISH;
  // A value of -1 means unset. The command-line option beats the setting, which beats the locale:
  // {-1, EN, "C"} gives English, although the locale alone would give Japanese.
  const Case cases[] = {
      {-1, -1, "en_US.UTF-8", EN}, {-1, -1, "ja_JP.UTF-8", JA}, {-1, JA, "en_US.UTF-8", JA},
      {-1, EN, "C", EN},           {EN, JA, "ja_JP.UTF-8", EN}, {JA, EN, "en_US.UTF-8", JA},
      {JA, -1, "en_US", JA},
  };
  for (const Case& c : cases) {
    // LC_ALL and LC_MESSAGES are passed as null, so only LANG stands for the locale.
    EXPECT_EQ(ChooseLanguage(c.option, c.setting, nullptr, nullptr, c.lang), c.expected)
        << c.option << " " << c.setting << " " << c.lang;
  }
}

TEST(TextCatalogueTest, LanguageNames) {
  Language language = LANGUAGE_ENGLISH;
  EXPECT_TRUE(ParseLanguageName("ja", &language));
  EXPECT_EQ(language, LANGUAGE_JAPANESE);
  EXPECT_TRUE(ParseLanguageName("en", &language));
  EXPECT_EQ(language, LANGUAGE_ENGLISH);
  // Only the exact lower-case "ja" and "en" are accepted; other cases, full names, other languages
  // and prefixes all fail.
  for (const char* bad : {"", "EN", "english", "fr", "e"}) {
    EXPECT_FALSE(ParseLanguageName(bad, &language)) << bad;
  }
  EXPECT_FALSE(ParseLanguageName(nullptr, &language));
}

}  // namespace
