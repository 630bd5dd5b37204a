#pragma once
// The pointer on the spell panels and float icons: presses, drags, casts on
// release, panel moves and resizes, the slot menu, and the HUD's popups
// while one is open.

#include <string>

namespace sf {
class Font;
class Window;
}  // namespace sf
struct KivaInputEvent;
struct KivaKnownSpell;
struct KivaSpellHud;
struct KivaSpellPanel;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;
struct KivaUiRuntime;

// True when the event was used. Without an event the pointer is read from
// the window.
bool handleSpellHudEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent* event, KivaSpellRuntimeContext& context,
                         const sf::Window* window, const sf::Font* font);

struct KivaSpellCellHit {
    int cell = -1;
    bool found = false;
};
// The cell under the point on the topmost visible panel; sets hitPanel.
KivaSpellCellHit spellPanelCellAt(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellHud& hud);
int spellPanelResizeEdgeAt(float x, float y, const KivaSpellPanel& panel);
bool findZoneSpellAt(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context,
                     KivaKnownSpell& spell, int& row, std::string& zoneKey, std::string& windowName);
void beginZoneSpellDrag(KivaSpellHudRuntime& runtime, const KivaKnownSpell& spell, int row, const std::string& zoneKey,
                        const std::string& windowName, float x, float y);
void resizeSpellPanelByDrag(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context);
// The resize cursor in layout edit mode; false when no edge is under the
// point.
bool updateSpellPanelResizeCursor(KivaSpellHudRuntime& runtime, sf::Window& window, float x, float y,
                                  const KivaSpellHud& hud, const KivaUiRuntime& ui);
