/*
 * Loads the interface fonts named in a fixed table and answers lookups by id. Lookups fall back
 * step by step, from the requested id to "default", then to the first font in load order, so null
 * comes back just when the set holds no font. Returned pointers lead into the set's map and are
 * valid until that set is reloaded or destroyed.
 */
#include "widgets/fonts.hpp"

#include "base/localisation.hpp"
#include "platform/font_compat.hpp"

#include <iomanip>
#include <iostream>
#include <system_error>

std::filesystem::path fontsDirectory(const std::filesystem::path& root) { return root / "tga" / "menuimg" / "fonts"; }

const std::vector<KivaFontEntry>& uiFontTable() {
    static const std::vector<KivaFontEntry> table = {
        {"default", "DejaVuSans.ttf", "default (DejaVu Sans)"},
        {"philosopher", "Philosopher-Regular.ttf", "Philosopher"},
        {"spectral", "Spectral-Regular.ttf", "Spectral"},
        {"cormorant", "Cormorant-Regular.ttf", "Cormorant"},
        {"merriweather", "Merriweather-Regular.ttf", "Merriweather"},
        {"ptserif", "PTSerif-Regular.ttf", "PT Serif"},
    };
    return table;
}

bool loadUiFonts(KivaUiFontSet& set, const std::filesystem::path& root) {
    set.fonts.clear();
    set.order.clear();
    const std::filesystem::path dir = fontsDirectory(root);
    for (const KivaFontEntry& row : uiFontTable()) {
        const std::filesystem::path path = dir / row.file;
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing, and the loop goes on to the next font.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            std::cerr << "UI font: missing " << std::quoted(path.string()) << "\n";
            continue;
        }
        sf::Font font;
        if (!font.loadFromFile(path.string())) {
            std::cerr << "UI font: failed to load " << std::quoted(path.string()) << "\n";
            continue;
        }
        // If two rows share an id, the first to load wins and order gets no second entry.
        if (set.fonts.count(row.id)) continue;
        set.fonts.emplace(row.id, std::move(font));
        set.order.push_back(row.id);
    }
    // Silent when no font loaded at all, since each row has then reported its own failure.
    if (!set.fonts.empty() && !set.fonts.count("default"))
        std::cerr << "UI font: DejaVuSans.ttf (default) not loaded\n";
    return set.fonts.count("default") != 0;
}

void setUiFontsSmooth(KivaUiFontSet& set, bool smooth) {
    for (auto& [id, font] : set.fonts) setFontSmooth(font, smooth);
}

std::string normalizeFontId(std::string_view id) {
    if (id.empty()) return "default";
    return std::string(id);
}

const sf::Font* defaultUiFont(const KivaUiFontSet& set) {
    auto it = set.fonts.find("default");
    if (it != set.fonts.end()) return &it->second;
    // Load order follows the table, so the earliest row that loaded is preferred; the map itself
    // is sorted by id.
    for (const std::string& id : set.order) {
        auto f = set.fonts.find(id);
        if (f != set.fonts.end()) return &f->second;
    }
    if (!set.fonts.empty()) return &set.fonts.begin()->second;
    return nullptr;
}

const sf::Font* fontByNameStr(const KivaUiFontSet& set, const std::string& id) {
    auto it = set.fonts.find(normalizeFontId(id));
    if (it != set.fonts.end()) return &it->second;
    return defaultUiFont(set);
}

const sf::Font* fontByName(const KivaUiFontSet& set, const char* id) {
    if (!id) return defaultUiFont(set);
    return fontByNameStr(set, id);
}

int fontIndexOf(std::string_view id) {
    const std::string norm = normalizeFontId(id);
    const auto& table = uiFontTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (norm == table[i].id) return static_cast<int>(i);
    // An unknown id gives the default row, so the result can index the table without a check.
    return 0;
}

const char* fontLabelOf(std::string_view id) {
    const int index = fontIndexOf(id);
    const KivaFontEntry& entry = uiFontTable()[static_cast<std::size_t>(index)];
    // The other rows are the fonts' own names; only the default's word is translated.
    return index == 0 ? tr("ui.font.default", entry.label).c_str() : entry.label;
}
