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

// The character's profession for per-profession gestures (-1: none).
void setCurrentProfession(KivaControlBindings& controls, int profession);
// The gesture kind (0 none, 1 walk, 2 walk through, 3 attack, 4 spell,
// 5 ground, 6 inspect, 7 repeat spell) of a click or wheel step: button 1
// LMB, 2 RMB, 3 MMB, 4 WheelUp, 5 WheelDown; targetMask bits 1 empty
// ground, 2 monster, 4 player, 8 self, 16 ground items, 32 items under a
// creature.
int resolveMouseGestureKind(const KivaControlBindings& controls, int button, bool ctrl, bool alt, bool shift,
                            int targetMask);
