#pragma once
// The particle editor's slots.

struct KivaGame;
struct KivaParticleEditorState;
struct KivaUiRuntime;
struct KivaCombatEffects;
struct KivaCastEffects;

// Keeps the game's effect sets, which a saved preset reloads.
void installParticleEditor(KivaGame& game, KivaUiRuntime& runtime, KivaParticleEditorState& editor,
                           KivaCombatEffects& combatEffects, KivaCastEffects& castEffects);
