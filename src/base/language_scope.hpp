#pragma once
// Draws a text in another language for one scope: the interface language is
// switched on entry and put back on every way out.

#include "base/localisation.hpp"

#include <optional>

struct LanguageScope {
    explicit LanguageScope(const std::optional<int>& language) : active(language.has_value()) {
        if (active) {
            saved = getUiLanguage();
            setUiLanguage(*language);
        }
    }
    ~LanguageScope() {
        if (active) setUiLanguage(saved);
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;
    bool active = false;
    int saved = 0;
};
