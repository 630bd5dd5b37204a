/*
 * Runs the context menu of a spell slot and applies the results of the hotkey prompt. Opening the
 * menu stores the target's kind, slot and panel in the runtime; the chosen action reads them back,
 * and the hotkey action copies them into the prompt's request. An accepted combination is first
 * taken from its other holders and only then given to the spell, because the release would
 * otherwise clear the spell's other slots again. Slots are addressed by index and looked up anew
 * at each step, so an index that no longer fits finds nothing.
 */
#include "game/spells/spell_slot_menu.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hotkey_search.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_replace_picker.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/popup_menu.hpp"

#include <algorithm>
#include <utility>

namespace {

// The interface's revision category of the spell HUD.
constexpr std::uint8_t kSpellHudChange = 2;

// Null for an index outside the panels, including the -1 that stands for no panel. The pointer
// leads into the vector, so it must not be kept across a change of the panel list.
KivaSpellPanel* panelAt(KivaSpellHud& hud, int panel) {
    if (panel < 0 || panel >= static_cast<int>(hud.panels.size())) return nullptr;
    return &hud.panels[static_cast<std::size_t>(panel)];
}

KivaSpellCell* cellAt(KivaSpellHud& hud, int panel, int cell) {
    KivaSpellPanel* p = panelAt(hud, panel);
    if (!p || cell < 0 || cell >= static_cast<int>(p->cells.size())) return nullptr;
    return &p->cells[static_cast<std::size_t>(cell)];
}

KivaSpellFloatIcon* floatIconAt(KivaSpellHud& hud, int index) {
    if (index < 0 || index >= static_cast<int>(hud.floatIcons.size())) return nullptr;
    return &hud.floatIcons[static_cast<std::size_t>(index)];
}

// The panel the menu or prompt names; the active one when it names none.
int targetPanel(const KivaSpellHudRuntime& runtime, const KivaSpellHud& hud) {
    return runtime.menuPanel >= 0 ? runtime.menuPanel : hud.active;
}

KivaPopupMenuItem menuItem(int id, std::string_view key, std::string_view text, bool enabled, bool separator) {
    KivaPopupMenuItem item;
    item.id = id;
    item.label = tr(key, text);
    item.enabled = enabled;
    item.separatorAbove = separator;
    return item;
}

// Copies the slot's words and hotkey into the request, so the prompt does not depend on the slot
// staying where it is. When the slot is not found both stay empty and the prompt still opens.
void openHotkeyPrompt(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    const bool icon = runtime.menuTargetKind != kSpellMenuPanelCell;
    std::string words, hotkey;
    if (KivaSpellHud* hud = context.hud) {
        if (icon) {
            if (const KivaSpellFloatIcon* f = floatIconAt(*hud, runtime.menuSlot)) words = f->words, hotkey = f->hotkey;
        } else if (const KivaSpellCell* c = cellAt(*hud, runtime.menuPanel, runtime.menuSlot)) {
            words = c->words, hotkey = c->hotkey;
        }
    }
    KivaModalPromptRequest request;
    request.kind = icon ? kSpellPromptFloatIcon : kSpellPromptPanelCell;
    request.slot = runtime.menuSlot;
    request.panel = runtime.menuPanel;
    request.initialText = hotkey;
    request.subjectId = words;
    // The prompt outlives this call's context: the finder builds its own.
    const int kind = icon ? kConflictFloatIcon : kConflictPanelCell;
    // Kind, slot and words are captured by value, so a menu opened later on another slot does not
    // change what this prompt checks. The runtime is held by reference and must outlive the
    // prompt.
    request.conflictsFor = [&runtime, kind, slot = runtime.menuSlot, words](std::string_view combination) {
        KivaSpellRuntimeContext fresh;
        if (runtime.contextFiller) runtime.contextFiller(fresh);
        std::vector<std::string> texts;
        for (KivaSpellHotkeyConflict& c : findSpellSlotConflicts(runtime, fresh, kind, slot, words, combination))
            texts.push_back(std::move(c.text));
        return texts;
    };
    openModalPrompt(runtime.hotkeyModal, request);
}

void removeSlotSpell(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    KivaSpellHud* hud = context.hud;
    if (!hud) return;
    if (runtime.menuTargetKind == kSpellMenuPanelCell) {
        // A cell is emptied in place, so the other cells keep their indices. A float icon is
        // erased instead, and the icons after it move down: with icon 1 of 0..2 removed, the old
        // icon 2 becomes icon 1.
        if (KivaSpellCell* cell = cellAt(*hud, runtime.menuPanel, runtime.menuSlot)) *cell = KivaSpellCell{};
    } else if (floatIconAt(*hud, runtime.menuSlot)) {
        hud->floatIcons.erase(hud->floatIcons.begin() + runtime.menuSlot);
    }
    if (context.hudChanged) context.hudChanged();
}

// Until the layout edit mode's own switch lands: the flag and its callbacks.
void toggleLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    if (!context.hud) return;
    if (context.hud->floatEdit)
        endHudLayoutEdit(runtime, context);
    else
        beginHudLayoutEdit(runtime, context);
}

// The words of the slot a spell prompt was opened for.
std::string promptSlotWords(const KivaSpellHudRuntime& runtime, const KivaModalPromptRequest& request,
                            KivaSpellHud& hud) {
    // The cell is looked up through targetPanel, so the caller has to put the request's panel into
    // menuPanel first. Kinds without a slot, such as the spellbook's, give empty words.
    if (request.kind == kSpellPromptPanelCell) {
        if (const KivaSpellCell* c = cellAt(hud, targetPanel(runtime, hud), request.slot)) return c->words;
    } else if (request.kind == kSpellPromptFloatIcon) {
        if (const KivaSpellFloatIcon* f = floatIconAt(hud, request.slot)) return f->words;
    }
    return {};
}

// Giving the spell the combination everywhere: its slots, its spellbook
// entry and, for a plain F-key, the chat macro of that key.
void giveSpellHotkey(KivaSpellRuntimeContext& context, const std::string& words, const std::string& combination) {
    // The caller must have checked that the HUD exists. An empty combination is stored like any
    // other, which is how Clear removes the spell's hotkey.
    KivaSpellHud& hud = *context.hud;
    setSpellbookHotkey(hud, words, combination);
    setHotkeyForWords(hud, words, combination);
    const int fkey = functionKeyIndexOfCombo(combination);
    // Indices 0 to 11 stand for F1 to F12; other combinations leave the chat macros alone.
    if (fkey >= 0 && fkey < 12) {
        if (context.setChatMacroText) context.setChatMacroText(fkey, spellMacroText(words));
        if (context.chatMacrosChanged) context.chatMacrosChanged();
    }
    notifySpellHudChanged(context);
}

void applySpellResult(KivaSpellHudRuntime& runtime, const KivaModalPromptRequest& request,
                      const std::string& combination, KivaSpellRuntimeContext& context) {
    if (!context.hud) return;
    // The request's panel replaces the menu's, because both the word lookup and the release below
    // find the target cell through menuPanel. Without this, a cell in another panel could be
    // spared in its place.
    if (request.kind == kSpellPromptPanelCell && request.panel >= 0) runtime.menuPanel = request.panel;
    std::string words = request.subjectId;
    if (words.empty()) words = promptSlotWords(runtime, request, *context.hud);
    // A cleared prompt has nothing to take from other holders, so it skips the release and goes
    // straight to storing the empty combination.
    if (!combination.empty()) {
        releaseHotkeyFromSpellSlots(runtime, combination, context, request.kind, request.slot, words);
        if (context.controls) clearExternalHotkeyConflicts(context.controls->registry, combination, {});
    }
    if (!words.empty()) giveSpellHotkey(context, words, combination);
}

// Spell slots give up the combination before the controls store it. The last call is the overload
// that takes the controls, not the one of the same name for the spell runtime.
void applyControlsResult(KivaSpellHudRuntime& runtime, KivaModalPrompt& prompt, KivaSpellRuntimeContext& context) {
    const std::string combination = prompt.input;
    if (!combination.empty() && prompt.request.pointerMode == 0 && context.hud) {
        // This kind matches neither exception in the release and the target words are empty, so no
        // slot is spared: with request slot 3, cell 3 and float icon 3 are both checked.
        releaseHotkeyFromSpellSlots(runtime, combination, context, kSpellPromptControlsCell, prompt.request.slot, {});
        notifySpellHudChanged(context);
    }
    // The controls take the combination from their other bindings, store it and close.
    if (context.controls) applyHotkeyModalResult(*context.controls, prompt);
}

// Clears the combination in one slot; its words lose their spellbook
// hotkey unless they are the spell being given it.
template <typename Slot>
void releaseSlot(Slot& slot, std::string_view combination, std::string_view targetWords, KivaSpellHud& hud) {
    // Compares the exact text. The caller rejects an empty combination beforehand; it would match
    // every slot without a hotkey and clear the spellbook entries of their words.
    if (slot.hotkey != combination) return;
    slot.hotkey.clear();
    if (slot.words != targetWords) setSpellbookHotkey(hud, slot.words, {});
}

}  // namespace

void openSpellSlotMenu(KivaSpellHudRuntime& runtime, int targetKind, int slot, float x, float y, bool editMode,
                       bool hasSpell, float viewWidth, float viewHeight) {
    runtime.menuTargetKind = targetKind;
    runtime.menuSlot = slot;
    // The hit panel is fixed now, so actions do not depend on later hits. Float icons store -1,
    // which targetPanel reads as the active panel.
    runtime.menuPanel = targetKind == kSpellMenuPanelCell ? runtime.hitPanel : -1;
    KivaPopupMenu request;
    request.x = x;
    request.y = y;
    // The lower bound of 1 keeps a zero or negative view size from reaching the unsigned
    // conversion, which is undefined for values of -1 and below.
    request.areaWidth = static_cast<unsigned>(std::max(viewWidth, 1.f));
    request.areaHeight = static_cast<unsigned>(std::max(viewHeight, 1.f));
    request.rowHeight = 22.f;
    request.minWidth = 0.f;
    request.closeOnChoose = true;
    request.textSize = 12;
    // Hotkey and Remove need a spell in the slot, while Replace also works on an empty one. Both
    // edit labels share one id, since the action itself reads from the HUD whether editing is on.
    request.items = {
        menuItem(kSpellMenuHotkey, "game.spellbook.ctx.hotkey", "Hotkey", hasSpell, false),
        menuItem(kSpellMenuReplace, "game.spellbook.ctx.replace", "Replace", true, true),
        menuItem(kSpellMenuRemove, "game.spellbook.ctx.remove", "Remove", hasSpell, true),
        editMode ? menuItem(kSpellMenuEdit, "game.spellbook.ctx.finish_edit", "Finish editing", true, true)
                 : menuItem(kSpellMenuEdit, "game.spellbook.ctx.edit", "Edit", true, true),
    };
    openPopupMenu(runtime.slotMenu, std::move(request));
}

// Acts on the target stored by openSpellSlotMenu, so it has to run before the menu is opened for
// another slot. Unknown ids do nothing.
void runSpellSlotMenuAction(KivaSpellHudRuntime& runtime, int id, KivaSpellRuntimeContext& context) {
    switch (id) {
        case kSpellMenuHotkey:
            openHotkeyPrompt(runtime, context);
            break;
        case kSpellMenuReplace:
            openReplacePicker(runtime, context, runtime.menuTargetKind == kSpellMenuPanelCell, runtime.menuSlot);
            break;
        case kSpellMenuRemove:
            removeSlotSpell(runtime, context);
            break;
        case kSpellMenuEdit:
            toggleLayoutEdit(runtime, context);
            break;
        default:
            break;
    }
}

void applyHotkeyModalResult(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    applySpellHotkeyPromptResult(runtime, runtime.hotkeyModal, context);
}

void applySpellHotkeyPromptResult(KivaSpellHudRuntime& runtime, KivaModalPrompt& prompt,
                                  KivaSpellRuntimeContext& context) {
    // OK applies the combination; Clear applies the empty one at once.
    if (!prompt.open || (!prompt.accepted && !prompt.cleared)) return;
    const KivaModalPromptRequest request = prompt.request;
    const std::string combination = prompt.input;
    if (request.kind == kSpellPromptControlsCell) {
        applyControlsResult(runtime, prompt, context);
    } else if (request.kind == kSpellPromptPanelCell || request.kind == kSpellPromptFloatIcon ||
               request.kind == kSpellPromptSpellbook) {
        applySpellResult(runtime, request, combination, context);
    }
    // Reached for every request kind, even one with no handler above. Resetting both flags keeps
    // the same result from being applied again on the next call.
    closeModalPrompt(prompt);
    prompt.accepted = false;
    prompt.cleared = false;
}

// Walks all panels, not just the active one, then the float icons, then the spellbook. It sends no
// change notice itself; the callers here do that after it.
void releaseHotkeyFromSpellSlots(KivaSpellHudRuntime& runtime, std::string_view combination,
                                 KivaSpellRuntimeContext& context, int targetKind, int targetIndex,
                                 std::string_view targetWords) {
    if (combination.empty() || !context.hud) return;
    KivaSpellHud& hud = *context.hud;
    const int ownPanel = targetPanel(runtime, hud);
    for (std::size_t p = 0; p < hud.panels.size(); ++p) {
        std::vector<KivaSpellCell>& cells = hud.panels[p].cells;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The target is spared by position, so both panel and cell must match. With panel 1,
            // cell 4 as the target, cell 4 of panel 0 still loses the combination.
            if (targetKind == kSpellPromptPanelCell && static_cast<int>(p) == ownPanel &&
                static_cast<int>(c) == targetIndex)
                continue;
            releaseSlot(cells[c], combination, targetWords, hud);
        }
    }
    for (std::size_t f = 0; f < hud.floatIcons.size(); ++f)
        if (targetKind != kSpellPromptFloatIcon || static_cast<int>(f) != targetIndex)
            releaseSlot(hud.floatIcons[f], combination, targetWords, hud);
    // The loops reach only spells that sit in a slot; this covers spellbook entries that hold the
    // combination without one.
    dropSpellbookHotkeyElsewhere(hud, combination, targetWords);
}

void releaseHotkeyFromAllSpellSlots(KivaSpellHudRuntime& runtime, std::string_view combination,
                                    KivaSpellRuntimeContext& context) {
    // Index -1 equals no cell and the cell kind exempts no float icon, so with empty target words
    // nothing is spared.
    releaseHotkeyFromSpellSlots(runtime, combination, context, kSpellPromptPanelCell, -1, {});
}

std::string spellMacroText(std::string_view words) {
    std::string text(words);
    // Empty words stay empty rather than becoming a lone "~". For example, "abc" becomes "abc~",
    // and "abc~" is unchanged.
    if (!text.empty() && text.back() != '~') text += '~';
    return text;
}

// Either part may be absent: a context without the callback still marks the interface, and one
// without a runtime still calls back.
void notifySpellHudChanged(KivaSpellRuntimeContext& context) {
    if (context.hudChanged) context.hudChanged();
    if (context.runtime) markUiChanged(*context.runtime, kSpellHudChange);
}

void installSpellHotkeyPrompt(KivaGame& game) {
    // The callback holds the game's controls by reference, so the game must stay in place for as
    // long as the prompt can refresh.
    setModalPromptRefresh(game.spellHud.hotkeyModal, [&controls = game.controls](KivaModalPrompt& prompt) {
        refreshAssignHotkeyModal(controls, prompt);
    });
}
