#pragma once
// Whether the spell HUD's layout is being arranged.

struct KivaSpellHud;

bool isSpellFloatEditMode(const KivaSpellHud& hud);
