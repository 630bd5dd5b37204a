#pragma once
// What the playfield asks of the spell HUD before it takes a press.

// A spell HUD menu or drag is in progress.
bool isSpellHudBusy();
// The spell interface shows a modal view.
bool isSpellUiModal();
// The point lies on the spell HUD, one of its menus or the buff panel's menus.
bool isPointOnSpellHud(float x, float y);
