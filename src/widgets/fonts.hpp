#pragma once
// The interface font table and the loaded font set.

#include <SFML/Graphics/Font.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct KivaFontEntry {
    const char* id;
    const char* file;
    const char* label;
};

// Fonts that loaded, by id; `order` remembers the load order for the fallback.
struct KivaUiFontSet {
    std::map<std::string, sf::Font> fonts;
    std::vector<std::string> order;
};

std::filesystem::path fontsDirectory(const std::filesystem::path& root);
const std::vector<KivaFontEntry>& uiFontTable();

// Loads every font of the table from the root's fonts folder; reports missing
// and broken files on the error stream. True when "default" loaded.
bool loadUiFonts(KivaUiFontSet& set, const std::filesystem::path& root);
// SFML 2.5 fonts are always smoothed; kept so callers need not know.
void setUiFontsSmooth(KivaUiFontSet& set, bool smooth);

std::string normalizeFontId(std::string_view id);
const sf::Font* defaultUiFont(const KivaUiFontSet& set);
const sf::Font* fontByName(const KivaUiFontSet& set, const char* id);
const sf::Font* fontByNameStr(const KivaUiFontSet& set, const std::string& id);
int fontIndexOf(std::string_view id);
// The label in the interface language; valid until the language tables are reloaded.
const char* fontLabelOf(std::string_view id);
