/*
 * Builds the callbacks that list which bindings already hold a key combination. Each keeps its own
 * copy of the key to leave out and searches only when called; all but gesture rows go through one
 * search over the spell HUD state. The callbacks hold the game by reference, so it must outlive
 * them.
 */
#include "game/spells/hotkey_conflict_providers.hpp"

#include "game/game.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/spells/spell_hotkey_search.hpp"
#include "game/spells/spell_hud_input.hpp"

#include <utility>

namespace {

std::vector<KivaSpellHotkeyConflict> searchWithFreshContext(KivaGame& game, std::string_view combination,
                                                            std::string_view skipBinding, std::string_view skipSpell) {
    // Filled anew for each search, so a prompt that stays open does not work from an old context.
    KivaSpellRuntimeContext context;
    fillSpellRuntimeContext(game, context);
    return collectHotkeyConflicts(game.spellHud, combination, context, skipBinding, skipSpell);
}

}  // namespace

KivaHotkeyConflictFn conflictsExceptKey(KivaGame& game, std::string bindingKey, std::string column) {
    return [&game, bindingKey = std::move(bindingKey), column = std::move(column)](std::string_view combination) {
        // Gestures clash only with gestures.
        if (isGestureBindingKey(game.controls, bindingKey))
            return gestureConflicts(game.controls, combination, bindingKey);
        // The column is part of the skipped key, so a row's normal and combat combinations can
        // still clash with each other.
        return searchWithFreshContext(game, combination, bindingOwnerKey(bindingKey, column), {});
    };
}

KivaHotkeyConflictFn spellbookConflicts(KivaGame& game, std::string spellKey) {
    return [&game, spellKey = std::move(spellKey)](std::string_view combination) {
        return searchWithFreshContext(game, combination, {}, spellKey);
    };
}

std::vector<KivaSpellHotkeyConflict> autoActionConflictsHook(KivaGame& game, std::string_view combination,
                                                             std::string_view skipKey) {
    return searchWithFreshContext(game, combination, skipKey, {});
}

KivaHotkeyConflictFn autoActionConflictCallback(KivaGame& game, std::string ownerKey) {
    return [&game, ownerKey = std::move(ownerKey)](std::string_view combination) {
        return autoActionConflictsHook(game, combination, ownerKey);
    };
}
