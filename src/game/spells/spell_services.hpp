#pragma once
// Spell lists, spell panels and the buff panel as start-up and the frame
// loop see them.

#include <filesystem>
#include <string>
#include <vector>

struct KivaSpellCatalogEntry {
    int id = 0;
    std::string name;
};

struct KivaKnownSpell {
    int id = 0;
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
struct KivaSpellHudState {};
struct KivaBuffPanelOptions {};
struct KivaBuffPanelState {};
struct KivaBuffEntry {};

void loadSpellsCatalog(const std::filesystem::path& root, KivaSpellList& list);
void setupFirstSpellPanel(KivaSpellPanelSet& panels, float x, float y);
void loadBuffPanelOptions(KivaBuffPanelState& state, KivaBuffPanelOptions& options);
void tickBuffSeconds();
