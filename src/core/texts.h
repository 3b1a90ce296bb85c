// SPDX-License-Identifier: GPL-3.0-or-later
// The game's texts in the player's language. Japanese is the source: every text is written
// in the code as its Japanese source and drawn through GameText. The build takes the texts
// from the code (GameText and N_) into SourceTexts, and the English ones from po/en.po.
#pragma once

#include <cstdint>

enum Language : int8_t { LANGUAGE_JAPANESE = 0, LANGUAGE_ENGLISH = 1 };

// One translation of a source text, as the build makes them from a .po file.
struct TextPair {
  const char* source;
  const char* translation;
};

// Every source text the game draws, in the order a translator meets them: file by file, as
// the code holds them. Made at build time from the code; no hand-kept list.
extern const char* const SourceTexts[];
extern const int SOURCE_TEXT_COUNT;

// The English table made from po/en.po: only entries with a translation.
extern const TextPair EnglishTexts[];
extern const int ENGLISH_TEXT_COUNT;

// Marks a source text that is drawn later through GameText (an entry of a table, a question
// handed to a screen part), so the build finds it in the code. Changes nothing.
constexpr const char* N_(const char* source) {
  return source;
}

// Japanese until set; the start-up chooses before the first frame.
void SetLanguage(Language language);
Language CurrentLanguage();

// The text to draw for a source text: itself in Japanese, or a text that is not in the
// catalogue (key names); its translation otherwise, falling back to the source when the
// translation is missing or empty.
const char* GameText(const char* source);
// The same lookup against a given table, for tests of a catalogue.
const char* TranslateWith(const TextPair* pairs, int count, const char* source);

// "ja" and "en"; false for anything else.
bool ParseLanguageName(const char* name, Language* language);
const char* LanguageName(Language language);
// As Linux programs choose: the first non-empty of LC_ALL, LC_MESSAGES and LANG; Japanese for
// ja*, C, POSIX or none of them set, English for any other locale. Null counts as unset.
Language LanguageFromLocale(const char* lc_all, const char* lc_messages, const char* lang);
// The player's choice: the command line's (-1 for none) over the settings file's (-1 for
// none) over the locale's.
Language ChooseLanguage(int option, int setting, const char* lc_all, const char* lc_messages,
                        const char* lang);
