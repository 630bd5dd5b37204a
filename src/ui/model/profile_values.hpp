#pragma once
// Value rules shared by the interface's own text files (.ui profiles and the
// layout override files). Nothing here throws: outside text is untrusted.

#include "base/config_line.hpp"
#include "base/lenient_int.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// Copy with A-Z lower-cased; other bytes unchanged.
inline std::string toLowerCopy(std::string_view text) { return toLowerAscii(text); }

// A boolean of the files: false exactly when the value is "0".
inline bool parseUiBool(std::string_view value) { return value != "0"; }

// The same, limited to 32 bits: false when there is no number or the number
// does not fit (the caller keeps its previous value).
bool readLeadingInt(std::string_view text, int& out);

// The leading decimal float, as strtof reads it. False when there is no
// number, or it is out of range, NaN or infinite.
bool readLeadingFloat(std::string_view text, float& out, std::size_t* used = nullptr);

// The leading float, 0 when there is none.
float lenientFloat(std::string_view text);

// A float in the stream's default form: six significant digits
// (320, 12.5, 0.42, 1.23457e+06).
std::string formatUiFloat(float value);

// White space as the interface files see it: blank, tab, LF, VT, FF, CR.
inline bool isUiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// True when some byte is not white space.
bool hasNonSpaceChar(std::string_view text);

// True when `name` can be used as one file-name component inside its folder:
// not empty, no "/", "\\", NUL or control characters, not "." or "..".
bool isSafeFileStem(std::string_view name);

// "<name>_ru=" and "<name>_en=" (always), then "<name>_i18n.<code>=" for each
// further language in list order; texts escaped.
void writeLocalizedText(std::ostream& out, std::string_view name, const KivaLocalizedText& texts);
// Reads what follows a text's key: "_ru", "_en" or "_i18n.<code>"; false
// (texts untouched) for any other suffix.
bool readLocalizedCompanion(std::string_view suffix, std::string_view value, KivaLocalizedText& texts);
