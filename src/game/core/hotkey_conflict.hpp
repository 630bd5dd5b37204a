#pragma once
// One clash of a key combination: the place that already holds it. The
// spells find clashes; the prompts of other features list them.

#include <string>

struct KivaSpellHotkeyConflict {
    std::string text;
};
