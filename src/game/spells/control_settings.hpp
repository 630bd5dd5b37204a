#pragma once
// The controls' own settings besides the bindings: combat mode, the target
// scheme and the change notice (a revision cached surfaces fold into their
// key, a callback that saves). The display flags live in the settings store
// the playfield reads; their setters call notifyBindingsChanged.

#include <cstdint>

struct KivaControlBindings;

bool isCombatMode(const KivaControlBindings& controls);
// Combat mode is not saved: the revision moves, the callback is not run.
void toggleCombatMode(KivaControlBindings& controls);
std::uint64_t bindingsRevision(const KivaControlBindings& controls);
// Bumps the revision; runs the callback unless the settings are being read.
void notifyBindingsChanged(KivaControlBindings& controls);

// 0 classic, 1 default, 2 custom.
int getTargetScheme(const KivaControlBindings& controls);
void setTargetScheme(KivaControlBindings& controls, int scheme);
