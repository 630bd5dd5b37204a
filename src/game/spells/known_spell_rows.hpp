#pragma once
// The known-spells table: its columns and its rows, searched by their texts.

#include "widgets/table_records.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

struct KivaItemCatalog;
struct KivaKnownSpell;
struct KivaKnownSpellList;
struct KivaSpellHud;
struct KivaUiRuntime;

std::vector<KivaUiTableColumn> knownSpellsColumns();
// True for an empty filter, or when the item name, description, words,
// hotkey, mana or uses of the spell contains it, case-folded.
bool knownSpellMatchesFilter(const KivaKnownSpell& spell, std::string_view filter, const KivaItemCatalog* items,
                             const KivaSpellHud* hud);
// One row per known spell that matches the search, keyed by its words.
std::vector<KivaUiTableRow> buildKnownSpellRows(const KivaKnownSpellList& spells, std::string_view search,
                                                const KivaItemCatalog* items, const KivaSpellHud* hud);
// A digest of everything the unsearched rows are made of (each spell's
// texts and numbers, its item's name in the current language, the hotkeys
// the HUD gives), far cheaper to take than the rows themselves.
std::uint64_t knownSpellRowsDigest(const KivaKnownSpellList& spells, const KivaItemCatalog* items,
                                   const KivaSpellHud* hud);
// The interface editor's preview of a known-spells table without data.
std::vector<KivaUiTableRow> knownSpellPreviewRows(const KivaItemCatalog* items);
