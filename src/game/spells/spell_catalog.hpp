#pragma once
// The spell catalog file of the game data and the known spells of the
// character, as the server lists them.

#include "game/spells/spell_services.hpp"

#include <filesystem>
#include <string_view>

class KivaGameSession;
struct KivaWireReply;

// Blanks, tabs, CR and LF trimmed, then the leading decimal number; 0 when
// there is none or it does not fit 32 bits.
int parseTrimmedInt(std::string_view text);

// Reads the text of the catalog file into a cleared catalog.
void parseSpellCatalogText(std::string_view text, KivaSpellCatalog& catalog);
// <root>/tga/menuimg/interface/spells_catalog.cfg; returns the loaded flag.
bool loadSpellsCatalog(const std::filesystem::path& root, KivaSpellCatalog& catalog);
const KivaSpellCatalogEntry* findCatalogSpellById(const KivaSpellCatalog& catalog, int id);
const KivaSpellCatalogEntry* findCatalogSpellByWords(const KivaSpellCatalog& catalog, std::string_view words);
// -1 unknown words; 2 flag2; 1 flag1; else 0.
int catalogSpellTargetKind(const KivaSpellCatalog& catalog, std::string_view words);

bool parseKnownSpellEntry(std::string_view text, KivaKnownSpell& entry);
// Always true; the list is loaded afterwards, even when empty.
bool parseKnownSpells(std::string_view text, KivaKnownSpellList& list);
// Asks the server; false (empty, not loaded) without a connection or reply.
bool requestKnownSpells(KivaGameSession& session, KivaKnownSpellList& list);
// The same for a KS reply asked for elsewhere.
bool takeKnownSpellsReply(const KivaWireReply& reply, KivaKnownSpellList& list);
