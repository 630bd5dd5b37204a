/*
 * Turns a key press, or a spell's words, into a cast. castSpellFromHotkey tries the HUD's own
 * bindings in a fixed order and then the visible UI zones, while runChatMacroHotkey handles F1 to
 * F12 from the chat macro texts. Their own matches end in castSpellByWords; zone matches go to a
 * visitor that reports through a bool. Pointers in the context may be null, so each path tests the
 * ones it needs first.
 */
#include "game/spells/spell_cast.hpp"

#include "game/chat/chat_send.hpp"
#include "game/core/feature_links.hpp"
#include "game/core/macro_step.hpp"
#include "game/game.hpp"
#include "game/controls/key_combo.hpp"
#include "game/spells/spell_catalog.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_zone_visitors.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

#include <SFML/Window/Keyboard.hpp>

namespace {

constexpr int kCastOp = 11;

// An entry lacking a hotkey or words never matches, so a half-filled cell lets the press go on to
// later bindings.
bool slotCasts(const std::string& hotkey, const std::string& words, const KivaInputEvent& key) {
    return !hotkey.empty() && !words.empty() && keyEventMatchesCombo(hotkey, key);
}

bool castFromSpellSlotZones(const KivaInputEvent& key, KivaSpellRuntimeContext& context) {
    if (!context.runtime || !context.catalog) return false;
    bool taken = false;
    forEachVisibleZone(*context.runtime, spellSlotHotkeyCastVisitor(taken, key, context));
    return taken;
}

}  // namespace

void castSpellByWords(std::string_view words, KivaSpellRuntimeContext& context) {
    if (words.empty() || !context.game) return;
    KivaGame& game = *context.game;
    KivaMacroStep step;
    step.op = kCastOp;
    step.words = std::string(words);
    // The step and the remembered words are stored before the spell is said, and the result of
    // saying it is dropped, so both stay even when that fails.
    recordMacroStep(game, step);
    rememberLastSpellWords(game, words);
    (void)saySpellWords(game, context.session, words, context.targetId, context.magicEye);
}

void rememberLastSpellWords(KivaGame& game, std::string_view words) {
    if (!words.empty()) game.repeatSpellWords = std::string(words);
}

bool castSpellFromHotkey(const KivaInputEvent& key, KivaSpellRuntimeContext& context) {
    // While the HUD is busy no hotkey casts, and the press is reported as not taken.
    if (!context.hud || (context.game && isSpellHudBusy(context.game->spellHud))) return false;
    KivaSpellHud& hud = *context.hud;
    // The first match wins and ends the search: a key bound to both a panel cell and a float icon
    // casts only the cell's spell.
    for (KivaSpellPanel& panel : hud.panels) {
        growPanelCells(panel);
        for (const KivaSpellCell& cell : panel.cells)
            if (slotCasts(cell.hotkey, cell.words, key)) {
                castSpellByWords(cell.words, context);
                return true;
            }
    }
    for (const KivaSpellFloatIcon& icon : hud.floatIcons)
        if (slotCasts(icon.hotkey, icon.words, key)) {
            castSpellByWords(icon.words, context);
            return true;
        }
    for (const KivaSpellbookHotkey& entry : hud.spellbookHotkeys)
        if (slotCasts(entry.hotkey, entry.words, key)) {
            castSpellByWords(entry.words, context);
            return true;
        }
    return castFromSpellSlotZones(key, context);
}

bool runChatMacroHotkey(const KivaInputEvent& key, KivaSpellRuntimeContext& context) {
    // This range check keeps the index within 0 to 11: F1 gives 0 and F12 gives 11.
    if (key.shift || key.key < sf::Keyboard::F1 || key.key > sf::Keyboard::F12 || !context.game) return false;
    const int index = key.key - sf::Keyboard::F1;
    // A copy, because the words passed on below are a view into this string and must outlive any
    // change to the macro list during the cast.
    const std::string text = context.game->chatMacros[static_cast<std::size_t>(index)];
    // A slot with no macro text offers its key to the spell slot zones instead.
    if (text.empty()) {
        if (!context.runtime || !context.catalog) return false;
        bool taken = false;
        forEachVisibleZone(*context.runtime, spellSlotMacroKeyVisitor(taken, index, context));
        return taken;
    }
    // The trailing "~" marks a spell and is cut off: "abc~" casts "abc". Text without it is left
    // to the caller.
    if (text.back() != '~') return false;
    castSpellByWords(std::string_view(text).substr(0, text.size() - 1), context);
    return true;
}

std::string spellSlotZoneWords(const KivaUiZoneDefinition& zone, const KivaSpellCatalog* catalog) {
    // A negative id means no catalog spell. An id the catalog lacks, or a null catalog, also falls
    // through to the zone's own words.
    if (zone.spell_catalog >= 0 && catalog)
        if (const KivaSpellCatalogEntry* entry = findCatalogSpellById(*catalog, zone.spell_catalog))
            return entry->words;
    return zone.spell_cast_words;
}

std::string spellSlotZoneHotkey(const KivaUiZoneDefinition& zone) {
    for (const KivaUiClickBinding& binding : zone.clicks)
        if (!binding.hotkey.empty()) return binding.hotkey;
    return {};
}
