#pragma once
// The particle editor's slots.

struct KivaGame;
struct KivaParticleEditorState;
struct KivaUiRuntime;

void installParticleEditor(KivaGame& game, KivaUiRuntime& runtime, KivaParticleEditorState& editor);
