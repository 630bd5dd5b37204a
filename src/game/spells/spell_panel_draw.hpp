#pragma once
// The spell bars and the floating spell icons over the game area.

#include <string_view>

struct KivaGame;
struct KivaSpellPanel;
struct KivaUiGameFrameInputs;

// The frame's spell bar drawer and the bars it draws.
void fillSpellPanelDrawer(KivaGame& game, KivaUiGameFrameInputs& in);
void drawSpellPanels(KivaGame& game, const KivaUiGameFrameInputs& in);
// Opacity 0..1 (clamped to 0.05..1) as an alpha, truncated.
int spellPanelAlpha(float opacity);

// A cell's hotkey in its bar's hotkey style at (x, y).
void drawSpellHotkeyLabel(const KivaUiGameFrameInputs& in, const KivaSpellPanel& panel, std::string_view text, float x,
                          float y);
