#pragma once
// The interface editor's slots.

struct KivaGame;
struct KivaUiEditorState;
struct KivaUiRuntime;

void installUiEditor(KivaGame& game, KivaUiRuntime& runtime, KivaUiEditorState& editor);
