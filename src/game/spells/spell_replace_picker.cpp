/*
 * Swaps the spell in a bar cell or floating icon for another of the character's known spells.
 * Opening stores the target slot and an icon for each spell's words in the runtime, then shows the
 * reference picker. Applying a pick reads both back, builds a cell from the picked words and
 * writes it to the target, so it relies on an earlier opening. Words act as the spell's key from
 * the picker rows through to the lookups. The target is checked again when the pick arrives, since
 * the HUD may have changed in between.
 */
#include "game/spells/spell_replace_picker.hpp"

#include "base/localisation.hpp"
#include "game/spells/spell_catalog.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"

#include <algorithm>

namespace {

// With duplicate words the first entry wins. The result points into the list, so it holds only
// until the list changes.
const KivaKnownSpell* firstKnownSpell(const KivaKnownSpellList& list, std::string_view words) {
    for (const KivaKnownSpell& spell : list.spells)
        if (spell.words == words) return &spell;
    return nullptr;
}

// A target outside the HUD gives an empty string, just as a slot without words does, and
// pickerTitle then shows its plain title.
std::string slotWords(const KivaSpellHud& hud, const KivaSpellReplaceTarget& target) {
    if (target.isCell) {
        if (target.panel < 0 || target.panel >= static_cast<int>(hud.panels.size())) return {};
        const std::vector<KivaSpellCell>& cells = hud.panels[static_cast<std::size_t>(target.panel)].cells;
        if (target.slot >= 0 && target.slot < static_cast<int>(cells.size()))
            return cells[static_cast<std::size_t>(target.slot)].words;
        return {};
    }
    if (target.slot >= 0 && target.slot < static_cast<int>(hud.floatIcons.size()))
        return hud.floatIcons[static_cast<std::size_t>(target.slot)].words;
    return {};
}

// Appends the description of the spell now in the slot, or its raw words when the spell is unknown
// or has no description.
std::string pickerTitle(const KivaKnownSpellList& known, const std::string& words) {
    std::string title = tr("game.spellbook.replace.title", "Replace spell");
    if (words.empty()) return title;
    const KivaKnownSpell* spell = firstKnownSpell(known, words);
    title += ' ';
    title += spell && !spell->description.empty() ? spell->description : words;
    return title;
}

// The spell's own item wins from 1 upwards. Otherwise the catalog is searched by words, and
// without a match the value below 1 is returned, meaning no icon.
int knownSpellIcon(const KivaKnownSpell& spell, const KivaSpellCatalog* catalog) {
    if (spell.item >= 1 || !catalog) return spell.item;
    const KivaSpellCatalogEntry* entry = findCatalogSpellByWords(*catalog, spell.words);
    return entry ? entry->icon : spell.item;
}

// The cell a picked spell becomes: its icon and catalog id as far as known.
KivaSpellCell pickedCell(const KivaSpellHudRuntime& runtime, std::string_view words,
                         const KivaSpellRuntimeContext& context) {
    KivaSpellCell cell;
    cell.words = std::string(words);
    if (const auto it = runtime.replaceIcons.find(cell.words); it != runtime.replaceIcons.end()) cell.item = it->second;
    const KivaSpellCatalogEntry* entry = context.catalog ? findCatalogSpellByWords(*context.catalog, words) : nullptr;
    // An icon below 1 counts as missing, so the known spell's item is tried next and the catalog
    // icon last.
    if (cell.item < 1) {
        if (context.knownSpells)
            if (const KivaKnownSpell* spell = firstKnownSpell(*context.knownSpells, words)) cell.item = spell->item;
        if (cell.item < 1 && entry) {
            cell.item = entry->icon;
            cell.cat = entry->id;
            return cell;
        }
    }
    // The catalog id is recorded even when the icon came from another source.
    if (entry) cell.cat = entry->id;
    return cell;
}

// One body serves bar cells and float icons, which are separate types with the same four field
// names.
template <typename Slot>
void assignCommon(Slot& slot, const KivaSpellCell& source) {
    slot.words = source.words;
    slot.item = source.item;
    slot.cat = source.cat;
    if (!source.hotkey.empty()) slot.hotkey = source.hotkey;
}

}  // namespace

void assignSpellSlot(KivaSpellCell& slot, const KivaSpellCell& source) { assignCommon(slot, source); }
void assignSpellSlot(KivaSpellFloatIcon& slot, const KivaSpellCell& source) { assignCommon(slot, source); }

void openReplacePicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, bool isCell, int slot) {
    // Checked before anything is written, so a refused opening leaves the earlier target and the
    // slot menu as they were.
    if (!context.knownSpells || !context.knownSpells->loaded || !context.hud) return;
    const KivaKnownSpellList& known = *context.knownSpells;
    runtime.replaceTarget.isCell = isCell;
    runtime.replaceTarget.slot = slot;
    // The panel the menu was opened on goes before the active one: menuPanel 2 with active 0
    // targets panel 2. A float icon has no panel and gets -1.
    runtime.replaceTarget.panel = isCell ? (runtime.menuPanel >= 0 ? runtime.menuPanel : context.hud->active) : -1;
    const std::string words = slotWords(*context.hud, runtime.replaceTarget);
    runtime.replaceTitle = pickerTitle(known, words);

    KivaRefPickerRequest request;
    // The pointer refers to the runtime's own string, so replaceTitle must not be reassigned while
    // the request is in use.
    request.title = runtime.replaceTitle.c_str();
    request.columnTitles = {tr("game.spellbook.col.descr", "Description"), tr("game.spellbook.col.words", "Words")};
    runtime.replaceIcons.clear();
    for (const KivaKnownSpell& spell : known.spells) {
        request.rows.push_back({spell.words, {spell.description, spell.words}});
        runtime.replaceIcons[spell.words] = knownSpellIcon(spell, context.catalog);
    }
    // A zero logical size is raised to 1, so the picker gets a rectangle with some area.
    const float width = static_cast<float>(std::max(context.logicalSize.x, 1u));
    const float height = static_cast<float>(std::max(context.logicalSize.y, 1u));
    openRefPicker(runtime.replacePicker, {0.f, 0.f, width, height}, request);

    closePopupMenu(runtime.slotMenu);
    // A choice of 0 or more is still waiting to be handled and needs the menu's target, so the
    // target is reset only when none is pending.
    if (runtime.pendingMenuChoice < 0) {
        runtime.menuTargetKind = 0;
        runtime.menuPanel = -1;
        runtime.menuSlot = -1;
    }
}

void applyReplacePick(KivaSpellHudRuntime& runtime, std::string_view pickedWords, KivaSpellRuntimeContext& context) {
    const KivaSpellReplaceTarget target = runtime.replaceTarget;
    if (!context.hud || target.slot < 0 || pickedWords.empty()) return;
    // Has to run before the map is cleared, because pickedCell takes the icon from it.
    const KivaSpellCell cell = pickedCell(runtime, pickedWords, context);
    runtime.replaceIcons.clear();
    KivaSpellHud& hud = *context.hud;
    if (target.isCell) {
        runtime.hitPanel = target.panel;
        if (target.panel < 0 || target.panel >= static_cast<int>(hud.panels.size())) return;
        KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(target.panel)];
        // The bound below is the grid size and not the length of the vector, so the cells are
        // grown to the grid first. With 2 rows of 10 the slots 0 to 19 pass.
        growPanelCells(panel);
        if (static_cast<long long>(target.slot) >= static_cast<long long>(panel.rows) * panel.cols) return;
        assignSpellSlot(panel.cells[static_cast<std::size_t>(target.slot)], cell);
    } else {
        if (target.slot >= static_cast<int>(hud.floatIcons.size())) return;
        assignSpellSlot(hud.floatIcons[static_cast<std::size_t>(target.slot)], cell);
    }
    // Reached only after a slot was written; the early returns above report no change.
    if (context.hudChanged) context.hudChanged();
}
