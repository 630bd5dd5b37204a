#pragma once
// Spell lists, spell panels and the buff panel as start-up and the frame
// loop see them.

#include "game/spells/spell_hud_model.hpp"
#include "widgets/popup_menu.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One line of the spell catalog file.
struct KivaSpellCatalogEntry {
    int id = 0;
    std::string words;  // byte for byte as the file has them
    std::string text2;
    std::string text3;
    int icon = 0;  // item catalogue index of the icon
    bool flag1 = false;
    bool flag2 = false;
};

// The catalog in file order; lookups take the first match.
struct KivaSpellCatalog {
    std::vector<KivaSpellCatalogEntry> entries;
    bool loaded = false;
};

// One entry of the known-spell reply, texts in UTF-8.
struct KivaKnownSpell {
    std::string description;
    std::string words;
    int mana = 0;
    int mana2 = 0;
    int uses = 0;
    int item = 0;  // item catalogue index of the icon and name; 0 or less none
    int extra = 0;
};

// Loaded once a reply was parsed, even an empty one.
struct KivaKnownSpellList {
    std::vector<KivaKnownSpell> spells;
    bool loaded = false;
};

// One buff slot; an item id of 0 or less leaves the slot empty.
struct KivaBuffEntry {
    std::int32_t itemId = 0;
    std::int32_t remaining = 0;  // seconds left
    std::int32_t total = 0;      // seconds the buff lasts; 0 shows no timer
};

// The buff panel's look and place, kept in the settings.
struct KivaBuffPanelOptions {
    bool visible = true;
    bool edit = false;  // mirrored from the HUD layout edit mode, not a setting
    bool interactive = true;
    bool showTimer = true;
    bool showTimerText = true;
    bool showHints = true;
    bool rmbMenu = true;
    float opacity = 0.85f;
    float iconOpacity = 1.f;
    float x = 8.f;
    float y = 8.f;
    std::int32_t iconPx = 32;
    std::int32_t gapPx = 2;
    std::int32_t padding = 4;
    std::int32_t cols = 10;
    std::int32_t rows = 1;
    std::array<std::uint8_t, 3> borderColor{180, 140, 60};
    std::array<std::uint8_t, 3> backgroundColor{40, 36, 28};
    std::array<std::uint8_t, 2> reserved{0, 0};
};

// Moving, resizing and the right-button menu of the buff panel.
struct KivaBuffPanelState {
    bool moving = false;
    float grabX = 0.f;
    float grabY = 0.f;
    std::int32_t menuCell = -1;
    bool resizing = false;
    std::int32_t resizeEdge = 0;
    std::int32_t startCols = 1;
    std::int32_t startRows = 1;
    float startRect[4] = {0.f, 0.f, 0.f, 0.f};
    KivaPopupMenu menu;
    std::int32_t pendingMenuChoice = -1;
};

// Cells of `extent` pixels with the given icon, gap and inner margin: 1..32.
std::int32_t buffGridCount(float extent, std::int32_t iconPx, std::int32_t gapPx, std::int32_t padding);

void loadBuffPanelOptions(KivaBuffPanelState& state, KivaBuffPanelOptions& options);
void storeBuffPanelOptions(const KivaBuffPanelOptions& options);
// Once a whole second of play passed: running timers lose one second.
void tickBuffTimers(std::vector<KivaBuffEntry>& buffs);
// Ten empty slots.
void initBuffSlots(std::vector<KivaBuffEntry>& buffs);
void resetBuffSlots(std::vector<KivaBuffEntry>& buffs);

// Buff panel geometry.
float buffPanelExtent(int cells, const KivaBuffPanelOptions& options);
sf::Vector2f buffPanelSize(const KivaBuffPanelOptions& options);
// Never below 24 x 24.
sf::FloatRect buffPanelRect(const KivaBuffPanelOptions& options);
