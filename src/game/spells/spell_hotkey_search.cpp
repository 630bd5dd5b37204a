/*
 * Collects display texts for the places that already use a key combination. The two convenience
 * functions only fill a KivaSpellConflictQuery; findSpellHotkeyConflicts then walks panel cells,
 * float icons, spellbook entries, visible spell slot zones and finally the control bindings,
 * appending to one list in that order. The slot being edited is left out by its position, and HUD
 * entries with the same words are left out by spell. Nothing but the result list is changed.
 */
#include "game/spells/spell_hotkey_search.hpp"

#include "base/localisation.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "ui/model/window_definition.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

#include <utility>

namespace {

using KivaConflicts = std::vector<KivaSpellHotkeyConflict>;

constexpr std::string_view kWindowOwnerPrefix = "controls.win.";

// "controls.win.map" gives "map", and any other key gives an empty view. The result points into
// ownerKey, which must outlive it.
std::string_view windowToSkip(std::string_view ownerKey) {
    if (ownerKey.size() >= kWindowOwnerPrefix.size() && ownerKey.starts_with(kWindowOwnerPrefix))
        return ownerKey.substr(kWindowOwnerPrefix.size());
    return {};
}

// Another place holding the same spell is no clash.
bool sameSpell(const KivaSpellConflictQuery& query, const std::string& words) {
    // Without the empty test, a search that names no spell would pass over slots whose words are
    // empty.
    return !query.words.empty() && words == query.words;
}

int editedPanel(const KivaSpellHudRuntime& runtime, const KivaSpellHud& hud) {
    // The result is only compared with panel indexes and never used to reach into the list, so it
    // needs no upper bound check.
    return runtime.hitPanel >= 0 ? runtime.hitPanel : hud.active;
}

void addPanelCells(const KivaSpellHudRuntime& runtime, const KivaSpellConflictQuery& query, const KivaSpellHud& hud,
                   KivaConflicts& out) {
    const bool skipOwn = query.skipOwnSlot && query.slotKind == kConflictPanelCell;
    const int ownPanel = editedPanel(runtime, hud);
    for (std::size_t p = 0; p < hud.panels.size(); ++p) {
        const std::vector<KivaSpellCell>& cells = hud.panels[p].cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const KivaSpellCell& cell = cells[c];
            if (cell.hotkey != query.combination) continue;
            // A cell index repeats in each panel, so the panel must match too before a cell counts
            // as the edited one.
            if (skipOwn && static_cast<int>(c) == query.slotIndex && static_cast<int>(p) == ownPanel) continue;
            if (sameSpell(query, cell.words)) continue;
            // Players see numbers from 1: the fourth cell of the first panel reads "1.4".
            out.push_back({tr("game.spellbook.conflict.panel", "Panel cell") + " " + std::to_string(p + 1) + "." +
                           std::to_string(c + 1)});
        }
    }
}

void addFloatIcons(const KivaSpellConflictQuery& query, const KivaSpellHud& hud, KivaConflicts& out) {
    const bool skipOwn = query.skipOwnSlot && query.slotKind == kConflictFloatIcon;
    for (std::size_t f = 0; f < hud.floatIcons.size(); ++f) {
        const KivaSpellFloatIcon& icon = hud.floatIcons[f];
        if (icon.hotkey != query.combination) continue;
        if (skipOwn && static_cast<int>(f) == query.slotIndex) continue;
        if (sameSpell(query, icon.words)) continue;
        out.push_back({tr("game.spellbook.conflict.float", "Float icon") + " " + std::to_string(f + 1)});
    }
}

void addSpellbook(const KivaSpellConflictQuery& query, const KivaSpellHud& hud, KivaConflicts& out) {
    for (const KivaSpellbookHotkey& entry : hud.spellbookHotkeys)
        if (entry.hotkey == query.combination && !sameSpell(query, entry.words))
            out.push_back({tr("game.spellbook.conflict.book", "Spellbook") + ": " + entry.words});
}

void addWindowZones(const KivaSpellConflictQuery& query, const KivaUiRuntime& ui, KivaConflicts& out) {
    const bool skipOwn = query.skipOwnSlot && query.slotKind == kConflictWindowZone;
    forEachVisibleZone(ui, [&](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                               const sf::FloatRect&, const KivaItemInstance*) {
        if (zone.kind != KivaUiZoneKind::spell_slot || zone.archived) return;
        // A zone is recognised by window and zone name together; slotIndex plays no part for this
        // kind.
        if (skipOwn && window.system_name == query.windowName && zone.system_name == query.zoneName) return;
        if (spellSlotZoneHotkey(zone) == query.combination)
            out.push_back({window.system_name + "/" + zone.system_name});
    });
}

void addLabels(std::vector<std::string>&& labels, KivaConflicts& out) {
    for (std::string& label : labels) out.push_back({std::move(label)});
}

}  // namespace

KivaConflicts findSpellHotkeyConflicts(const KivaSpellHudRuntime& runtime, const KivaSpellConflictQuery& query) {
    KivaConflicts out;
    // An empty combination would otherwise match every slot that has no hotkey.
    if (query.combination.empty() || !query.context) return out;
    const KivaSpellRuntimeContext& context = *query.context;
    if (const KivaSpellHud* hud = context.hud) {
        addPanelCells(runtime, query, *hud, out);
        addFloatIcons(query, *hud, out);
        addSpellbook(query, *hud, out);
        // Window zones are searched only when the context has both a HUD and an interface runtime.
        if (context.runtime) addWindowZones(query, *context.runtime, out);
    }
    if (const KivaControlBindings* controls = context.controls) {
        for (KivaSpellHotkeyConflict& c :
             findExternalHotkeyConflicts(controls->registry, query.combination, query.ownerKey))
            out.push_back(std::move(c));
        std::vector<std::string> windows;
        // When the edited binding belongs to a window, that window's name is passed along as the
        // one to skip; for other owners the name is empty.
        windowHotkeyConflicts(*controls, query.combination, windowToSkip(query.ownerKey), windows);
        addLabels(std::move(windows), out);
    }
    return out;
}

KivaConflicts findSpellSlotConflicts(const KivaSpellHudRuntime& runtime, const KivaSpellRuntimeContext& context,
                                     int slotKind, int slotIndex, std::string_view words,
                                     std::string_view combination) {
    KivaSpellConflictQuery query;
    query.combination = std::string(combination);
    query.context = &context;
    query.slotKind = slotKind;
    query.slotIndex = slotIndex;
    // The slot is skipped by position and the words are passed as well, so other slots holding the
    // same spell are no clash either. ownerKey stays empty because no control binding is being
    // edited.
    query.skipOwnSlot = true;
    query.words = std::string(words);
    return findSpellHotkeyConflicts(runtime, query);
}

std::vector<KivaSpellHotkeyConflict> collectHotkeyConflicts(const KivaSpellHudRuntime& runtime,
                                                            std::string_view combination,
                                                            const KivaSpellRuntimeContext& context,
                                                            std::string_view ownerKey, std::string_view words) {
    KivaSpellConflictQuery query;
    query.combination = std::string(combination);
    query.context = &context;
    // A spell being bound skips its own entry; a binding elsewhere skips nothing of the HUD.
    query.slotKind = words.empty() ? 0 : 4;
    // With words given, kind 4 matches none of the position tests, so leaving out the spell's own
    // entries rests on the comparison of words. Without words this flag is off, and the kind 0 set
    // above has no effect.
    query.skipOwnSlot = !words.empty();
    query.slotIndex = -1;
    query.ownerKey = std::string(ownerKey);
    query.words = std::string(words);
    return findSpellHotkeyConflicts(runtime, query);
}
