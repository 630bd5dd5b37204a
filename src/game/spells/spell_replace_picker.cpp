#include "game/spells/spell_replace_picker.hpp"

// Minimal until the replace picker is built.
void applyReplacePick(KivaSpellHudRuntime&, std::string_view, KivaSpellRuntimeContext&) {}
