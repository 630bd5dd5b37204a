#pragma once
// The calls that go up the game folders' ranks: a lower folder calls a
// feature above it. Each link is filled by the installer of the feature that
// answers it; an empty link does nothing. Calls down are plain calls.

#include "game/core/hotkey_conflict.hpp"
#include "game/core/macro_step.hpp"

#include <functional>
#include <string_view>
#include <vector>

struct KivaGame;

struct KivaGameFeatureLinks {
    // The macro recorder keeps the step while a macro is being recorded. The
    // tools (core), items, spells and features record their steps, and the
    // recorder sits above them with the macros.
    std::function<void(KivaGame&, const KivaMacroStep&)> recordMacroStep;
    // The own trade showcase is read anew (VS); false when it was not read.
    // A tool's use (core) and an item's move (items) refresh it, and the trade
    // sits above them with the features.
    std::function<bool(KivaGame&)> refreshOwnShowcase;
    // The clashes the controls table's capture prompt lists for a combination
    // in the cell (binding key, column): the search spans the spell HUD, and
    // the spells sit above the controls.
    std::function<std::vector<KivaSpellHotkeyConflict>(KivaGame&, std::string_view bindingKey, std::string_view column,
                                                       std::string_view combination)>
        bindingConflicts;
};

// The links' calls: each does nothing (false) while its link is empty.
void recordMacroStep(KivaGame& game, const KivaMacroStep& step);
bool refreshOwnShowcaseOf(KivaGame& game);
