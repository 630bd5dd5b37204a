#pragma once
// What the spell runtime draws over the interface each frame: the ghost of
// a dragged spell under the pointer.

struct KivaGame;
struct KivaUiGameFrameInputs;

void fillSpellRuntimeOverlays(KivaGame& game, KivaUiGameFrameInputs& in);
