#include "game/macros/macro_record.hpp"

// Minimal until the macro recorder is built.
void macroRecordStep(KivaGame&, const KivaMacroStep&) {}
