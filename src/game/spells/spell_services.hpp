#pragma once
// Spell lists, spell panels and the buff panel as start-up and the frame
// loop see them.

#include "widgets/popup_menu.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct KivaSpellCatalogEntry {
    int id = 0;
    std::string name;
};

// One entry of the known-spell reply: the spell id (its sixth field),
// description, words, mana and the figure shown after it, uses and the
// optional seventh field.
struct KivaKnownSpell {
    int id = 0;
    std::string description;
    std::string words;
    int mana = 0;
    int mana2 = 0;
    int uses = 0;
    int extra = 0;
};

struct KivaSpellList {
    std::vector<KivaSpellCatalogEntry> catalog;
    bool loaded = false;
};

struct KivaKnownSpellList {
    std::vector<KivaKnownSpell> spells;
    bool loaded = false;
};

struct KivaSpellPanelSet {};
struct KivaSpellRuntimeContext;
struct KivaSpellHudState {
    // Fills a fresh context the HUD builds for itself.
    std::function<void(KivaSpellRuntimeContext&)> contextFiller;
    bool floatEdit = false;  // the floating spell icons are being arranged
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

void loadSpellsCatalog(const std::filesystem::path& root, KivaSpellList& list);
void setupFirstSpellPanel(KivaSpellPanelSet& panels, float x, float y);
void loadBuffPanelOptions(KivaBuffPanelState& state, KivaBuffPanelOptions& options);
void tickBuffSeconds(std::vector<KivaBuffEntry>& buffs);
