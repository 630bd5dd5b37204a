#include "game/spells/spell_services.hpp"

// Minimal until spells are built: a missing catalog leaves the list empty.
void loadSpellsCatalog(const std::filesystem::path&, KivaSpellList& list) { list.catalog.clear(); }

// Minimal until spell panels are built.
void setupFirstSpellPanel(KivaSpellPanelSet&, float, float) {}

// Minimal until the buff panel is built.
void loadBuffPanelOptions(KivaBuffPanelState&, KivaBuffPanelOptions&) {}

// Minimal until the buff panel is built.
void tickBuffSeconds() {}
