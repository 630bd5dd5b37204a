#pragma once
// Visitors handed to forEachVisibleZone: spell slot zones that take a key,
// and the spellbook table row under the pointer. Each shares a taken flag
// with its caller; once set, later zones are ignored.

#include "game/spells/spell_services.hpp"
#include "ui/runtime/open_surface.hpp"

#include <string>

struct KivaInputEvent;
struct KivaSpellRuntimeContext;

// A spell slot zone on the plain F-key `functionKey` (0..11) with words
// casts them and makes them that F-key's spell macro.
KivaUiVisibleZoneFn spellSlotMacroKeyVisitor(bool& taken, int functionKey, KivaSpellRuntimeContext& context);
// The first spell slot zone with words whose hotkey matches the press casts.
KivaUiVisibleZoneFn spellSlotHotkeyCastVisitor(bool& taken, const KivaInputEvent& key,
                                               KivaSpellRuntimeContext& context);

// What a press on a spellbook table row found.
struct KivaKnownSpellRowHit {
    KivaKnownSpell spell;
    int row = -1;
    std::string zoneKey;  // window "/" zone
    std::string windowName;
};
// The row of a draggable known-spells table zone topmost at the point; the
// table's own controls take no row.
KivaUiVisibleZoneFn knownSpellTableRowVisitor(bool& taken, float x, float y, KivaSpellRuntimeContext& context,
                                              KivaKnownSpellRowHit& out);
