#pragma once
// A text of the interface in several languages: Russian, English and any
// further languages by code.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Minimal until localisation is built.
struct KivaLocalizedText {
    std::string ru;
    std::string en;
    std::vector<std::pair<std::string, std::string>> others;  // {lower-case code, text}, in list order
};

// Stores `value` under a language code (lower-cased A-Z): "ru" and "en" go to
// their own fields, any other code replaces its entry or appends one.
void setLocalizedTextForCode(KivaLocalizedText& text, std::string_view code, std::string_view value);

// Sets `target` to `value` only when target is empty and value is not.
void assignIfEmpty(std::string& target, const std::string& value);
