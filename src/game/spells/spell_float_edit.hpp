#pragma once
// Whether the floating spell icons are being arranged.

struct KivaSpellHudState;

bool isSpellFloatEditMode(const KivaSpellHudState& hud);
