/*
 * Files a text under its language code, searching the further languages in list order, and fills
 * empty strings from a fallback.
 */
#include "app/base/localized_text.hpp"

// Minimal until localisation is built.
void setLocalizedTextForCode(KivaLocalizedText& text, std::string_view code, std::string_view value) {
    std::string lower(code);
    // Only ASCII letters are folded, so "RU" and "ru" reach the same field whatever the locale.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "ru") {
        text.ru.assign(value);
        return;
    }
    if (lower == "en") {
        text.en.assign(value);
        return;
    }
    for (auto& entry : text.others) {
        if (entry.first == lower) {
            entry.second.assign(value);
            return;
        }
    }
    text.others.emplace_back(std::move(lower), std::string(value));
}

void assignIfEmpty(std::string& target, const std::string& value) {
    if (target.empty() && !value.empty()) target = value;
}
