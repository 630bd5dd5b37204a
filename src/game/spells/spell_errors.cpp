#include "game/spells/spell_errors.hpp"

// Minimal until the spell error texts are built.
std::string spellErrorText(std::int32_t) { return {}; }
