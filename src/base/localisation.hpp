#pragma once
// Shown texts are looked up by dotted key in a Russian and an English table
// read from tga/menuimg/interface/lang/{ru,en}.lang; the caller always gives
// the default text. Also the current interface language and the rules for
// picking between a Russian and an English text.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A translatable text: Russian, English and further languages by code.
struct KivaLocalizedText {
    std::string ru;
    std::string en;
    std::vector<std::pair<std::string, std::string>> extra;  // (lower-case code, text)

    bool operator==(const KivaLocalizedText&) const = default;
};

std::filesystem::path languageFolder(const std::filesystem::path& root);

void loadLanguages(const std::filesystem::path& root);
void reloadLanguages(const std::filesystem::path& root);

// The returned reference stays valid until the tables are reloaded (table
// texts); a default given back for an untranslated text stays valid for the
// program's life. The result is data: never use it as a format string.
const std::string& tr(std::string_view key, std::string_view defaultText = {});
const std::string& trOrEmpty(std::string_view key);

int getUiLanguage();
void setUiLanguage(int language);
bool languageFromSetting(int number, int& language);
const char* languageCode(int language);
std::string languageDisplayName(int language);
const std::string& pickLanguageText(const std::string& russianText, const std::string& englishText);

const std::string& localizedTextFor(const KivaLocalizedText& text, int language);
const std::string& localizedText(const KivaLocalizedText& text);
const std::string& localizedTextForCode(const KivaLocalizedText& text, std::string_view code);
std::string exactLocalizedText(const KivaLocalizedText& text, int language);
void setLocalizedTextForCode(KivaLocalizedText& text, std::string_view code, const std::string& value);
void setLocalizedTextFor(KivaLocalizedText& text, int language, const std::string& value);
void clearLocalizedText(KivaLocalizedText& text);

void assignIfEmpty(std::string& target, const std::string& value);
std::string toLowerAscii(std::string_view text);

// Replaces each %d / %s placeholder of a translated text, in order, with the
// given arguments; a %.Nf placeholder (N one digit) prints its argument, a
// number given as text, with N decimals. When the placeholders do not match the arguments in
// number, the default text is used instead (translations are data, never
// format strings).
std::string formatTranslated(std::string_view translated, std::string_view defaultText,
                             const std::vector<std::string>& args);
