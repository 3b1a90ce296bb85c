// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/texts.h"

#include <cstring>
#include <initializer_list>

namespace {

Language current_language = LANGUAGE_JAPANESE;

bool StartsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A locale name of the given language: the name alone or followed by _territory, .codeset or
// @modifier.
bool IsLocaleOf(const char* locale, const char* language) {
  // A match needs the language name as a prefix followed by the end or a separator: "ja_JP.UTF-8"
  // is of "ja", but "jam" is not, because the character after "ja" is 'm'.
  if (!StartsWith(locale, language)) return false;
  const char next = locale[std::strlen(language)];
  return next == '\0' || next == '_' || next == '.' || next == '@';
}

}  // namespace

void SetLanguage(Language language) {
  // Any value other than LANGUAGE_ENGLISH, including one outside the enum, is stored as Japanese.
  current_language = language == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_JAPANESE;
}

Language CurrentLanguage() {
  return current_language;
}

const char* TranslateWith(const TextPair* pairs, int count, const char* source) {
  for (int i = 0; i < count; ++i) {
    // The first entry whose source matches wins; a later duplicate is never reached.
    if (std::strcmp(pairs[i].source, source) != 0) continue;
    const char* translation = pairs[i].translation;
    return translation && translation[0] != '\0' ? translation : source;
  }
  return source;
}

const char* GameText(const char* source) {
  // Japanese texts are their own sources, so the table is not searched.
  if (current_language == LANGUAGE_JAPANESE) return source;
  return TranslateWith(EnglishTexts, ENGLISH_TEXT_COUNT, source);
}

bool ParseLanguageName(const char* name, Language* language) {
  // On a null or unknown name *language is left as it was.
  if (!name) return false;
  if (std::strcmp(name, "ja") == 0) {
    *language = LANGUAGE_JAPANESE;
  } else if (std::strcmp(name, "en") == 0) {
    *language = LANGUAGE_ENGLISH;
  } else {
    return false;
  }
  return true;
}

const char* LanguageName(Language language) {
  return language == LANGUAGE_ENGLISH ? "en" : "ja";
}

Language LanguageFromLocale(const char* lc_all, const char* lc_messages, const char* lang) {
  const char* locale = "";
  // LC_ALL is checked first, then LC_MESSAGES, then LANG; an empty string is skipped as if unset.
  for (const char* candidate : {lc_all, lc_messages, lang}) {
    if (candidate && candidate[0] != '\0') {
      locale = candidate;
      break;
    }
  }
  // The game's own language is Japanese, so the plain C locale keeps it.
  if (locale[0] == '\0' || IsLocaleOf(locale, "C") || IsLocaleOf(locale, "POSIX") ||
      IsLocaleOf(locale, "ja")) {
    return LANGUAGE_JAPANESE;
  }
  return LANGUAGE_ENGLISH;
}

Language ChooseLanguage(int option, int setting, const char* lc_all, const char* lc_messages,
                        const char* lang) {
  // Only 0 and 1 count as a choice, so -1 or any other value falls through to the next source.
  if (option == LANGUAGE_JAPANESE || option == LANGUAGE_ENGLISH)
    return static_cast<Language>(option);
  if (setting == LANGUAGE_JAPANESE || setting == LANGUAGE_ENGLISH)
    return static_cast<Language>(setting);
  return LanguageFromLocale(lc_all, lc_messages, lang);
}
