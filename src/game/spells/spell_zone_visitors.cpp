/*
 * Builds the callbacks that a walk over the visible zones runs to find what a key press or pointer
 * press belongs to. Two of them match a key against the hotkeys of spell slots and cast the slot's
 * words; the third finds the known spell under the pointer in a table. All take the caller's flag
 * by reference, set it once they have acted, and return at once for zones that come after.
 */
#include "game/spells/spell_zone_visitors.hpp"

#include "game/game.hpp"
#include "game/controls/key_combo.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"

namespace {

constexpr int kKnownSpellsSource = 0;

// The flag is tested here too, so both key visitors stop at the first slot that casts.
bool isLiveSpellSlot(bool taken, const KivaUiZoneDefinition& zone) {
    return !taken && !zone.archived && zone.kind == KivaUiZoneKind::spell_slot;
}

}  // namespace

// The returned callback holds references to the flag and the context, so both must outlive the
// walk it is used in.
KivaUiVisibleZoneFn spellSlotMacroKeyVisitor(bool& taken, int functionKey, KivaSpellRuntimeContext& context) {
    return [&taken, functionKey, &context](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone,
                                           const sf::FloatRect&, const KivaItemInstance*) {
        if (!isLiveSpellSlot(taken, zone) || functionKeyIndexOfCombo(spellSlotZoneHotkey(zone)) != functionKey) return;
        const std::string words = spellSlotZoneWords(zone, context.catalog);
        // A slot without words leaves the flag unset, so a later slot on the same key still gets
        // its turn.
        if (words.empty()) return;
        castSpellByWords(words, context);
        // The cast above needs no game; only storing the macro does. The range test keeps the
        // index inside the macro list, and the empty check above makes reading the last character
        // valid. Words get one closing tilde at most: "abc" is stored as "abc~", while "abc~"
        // stays as it is.
        if (context.game && functionKey >= 0 && functionKey < kChatMacroKeys) {
            // The next press of the key casts from the macro.
            context.game->chatMacros[static_cast<std::size_t>(functionKey)] = words.back() == '~' ? words : words + "~";
            if (context.chatMacrosChanged) context.chatMacrosChanged();
        }
        taken = true;
    };
}

KivaUiVisibleZoneFn spellSlotHotkeyCastVisitor(bool& taken, const KivaInputEvent& key,
                                               KivaSpellRuntimeContext& context) {
    // The key event is captured by reference as well, so the callback must run while that event
    // still exists.
    return [&taken, &key, &context](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone,
                                    const sf::FloatRect&, const KivaItemInstance*) {
        if (!isLiveSpellSlot(taken, zone)) return;
        const std::string hotkey = spellSlotZoneHotkey(zone);
        if (hotkey.empty() || !keyEventMatchesCombo(hotkey, key)) return;
        const std::string words = spellSlotZoneWords(zone, context.catalog);
        if (words.empty()) return;
        castSpellByWords(words, context);
        taken = true;
    };
}

// Runs the checks from cheap to specific and writes to the result only after the last one passes,
// so a miss leaves the caller's result untouched.
KivaUiVisibleZoneFn knownSpellTableRowVisitor(bool& taken, float x, float y, KivaSpellRuntimeContext& context,
                                              KivaKnownSpellRowHit& out) {
    return [&taken, x, y, &context, &out](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& rect, const KivaItemInstance*) {
        if (taken || zone.archived || zone.kind != KivaUiZoneKind::table_content ||
            zone.table_content_source != kKnownSpellsSource || !zone.table_content_row_drag || !context.runtime ||
            !context.knownSpells)
            return;
        KivaUiRuntime& rt = *context.runtime;
        KivaUiPointerEnv env;
        if (context.hud) addSpellHudHitLayers(*context.hud, env);
        // With the HUD's layers added to the test, a press on something lying above the table
        // doesn't reach the row beneath it.
        if (!isZoneTopmostAt(rt, window.system_name, zone.system_name, x, y, env)) return;
        const std::string zoneKey = window.system_name + "/" + zone.system_name;
        KivaUiListZoneScrollState* state = context.listState ? context.listState(zoneKey) : nullptr;
        if (!state) return;
        // The first two hooks only rule points out, so their tests are skipped when they aren't
        // set. Without the row selection hook there is no way to name a row, and the search gives
        // up.
        const KivaUiGameHooks& hooks = rt.gameHooks;
        // The filter, header, dividers and scroll bars are the table's own.
        if (hooks.hitTestTableContent &&
            hooks.hitTestTableContent(window, zone, rect, x, y, state).kind != KivaUiTablePart::none)
            return;
        if (hooks.isPointOnTableBody && !hooks.isPointOnTableBody(window, zone, rect, x, y)) return;
        if (!hooks.selectTableRowAt) return;
        int row = -1;
        std::string rowKey;
        if (!hooks.selectTableRowAt(window, zone, rect, x, y, *state, row, rowKey)) return;
        const std::vector<KivaKnownSpell>& spells = context.knownSpells->spells;
        // The row number indexes the spell list directly, so a row outside the list is dropped
        // before the lookup.
        if (row < 0 || row >= static_cast<int>(spells.size())) return;
        out.spell = spells[static_cast<std::size_t>(row)];
        out.row = row;
        out.zoneKey = zoneKey;
        out.windowName = window.system_name;
        taken = true;
    };
}
