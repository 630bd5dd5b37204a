#pragma once
// The character's spell HUD: spell panels (grids of cells), free-standing
// float icons and the hotkeys given to spells from the spellbook.

#include <SFML/Graphics/Rect.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A cell holds a spell when its words are not empty or its item is above 0.
struct KivaSpellCell {
    std::string words;
    int item = 0;  // item catalogue index of the icon
    int cat = -1;  // spell catalog id; -1 none
    std::string hotkey;
};

struct KivaSpellFloatIcon {
    std::string words;
    int item = 0;
    int cat = -1;
    std::string hotkey;
    float x = 0.f;
    float y = 0.f;
};

struct KivaSpellbookHotkey {
    std::string words;
    std::string hotkey;
};

using KivaRgb = std::array<std::uint8_t, 3>;

struct KivaSpellPanel {
    bool visible = true;
    bool showHotkeys = true;
    bool showEmpty = true;
    bool panelBorder = false;
    bool cellBorder = false;
    int rows = 10;
    int cols = 1;
    int iconPx = 32;
    int gapPx = 2;
    int paddingPx = 4;
    float opacity = 0.85f;
    KivaRgb background{28, 30, 40};
    KivaRgb border{90, 90, 110};
    int hotkeyFontPx = 10;
    std::string hotkeyFontId = "default";
    bool hotkeyBold = false;
    bool hotkeyItalic = false;
    bool hotkeyUnderline = false;
    KivaRgb hotkeyColour{220, 220, 230};
    float x = 0.f;
    float y = 0.f;
    std::vector<KivaSpellCell> cells;  // row-major
};

struct KivaSpellHud {
    std::vector<KivaSpellPanel> panels;  // drawn in order, later on top
    int active = 0;                      // the panel the settings window edits
    std::vector<KivaSpellFloatIcon> floatIcons;
    std::vector<KivaSpellbookHotkey> spellbookHotkeys;
    bool floatEdit = false;  // layout edit mode
    std::string character;   // empty: no binding file is read or written
};

inline constexpr int kSpellGridMax = 32;
inline constexpr int kSpellFloatIconMax = 32;

bool cellHoldsSpell(const KivaSpellCell& cell);
// Appends a default panel when there is none; keeps active in range.
int ensureActiveSpellPanel(KivaSpellHud& hud);
KivaSpellPanel& activeSpellPanel(KivaSpellHud& hud);
// The spell_panel_max setting, 1..3.
int spellPanelLimit();
void growPanelCells(KivaSpellPanel& panel);
void growAllPanelCells(KivaSpellHud& hud);
void clearSpellPanels(KivaSpellHud& hud);
// A copy of the last panel's settings, moved by dx, dy; false at the limit.
bool addSpellPanel(KivaSpellHud& hud, float dx, float dy);
bool deleteSpellPanel(KivaSpellHud& hud, int index);
// Returns how many spells fell outside the new grid.
int setActivePanelGrid(KivaSpellHud& hud, int rows, int cols);
// One default panel placed against (rightX, topY); no float icons, edit off.
void resetSpellHud(KivaSpellHud& hud, float rightX, float topY);

void setHotkeyForWords(KivaSpellHud& hud, std::string_view words, std::string_view hotkey);
std::string spellbookHotkeyFor(const KivaSpellHud& hud, std::string_view words);
void setSpellbookHotkey(KivaSpellHud& hud, std::string_view words, std::string_view hotkey);
void dropSpellbookHotkeyElsewhere(KivaSpellHud& hud, std::string_view hotkey, std::string_view words);

// Geometry in logical screen pixels; rectangles hold their left and top edges.
sf::FloatRect spellPanelRect(const KivaSpellPanel& panel);
sf::FloatRect spellCellRect(const KivaSpellPanel& panel, int cellIndex);
int floatIconSize(const KivaSpellHud& hud);
// Topmost visible panel under the point; -1 none.
int spellPanelAt(const std::vector<KivaSpellPanel>& panels, float x, float y);
int floatIconAt(const KivaSpellHud& hud, float x, float y);
bool isPointOnSpellPanelsOrIcons(const KivaSpellHud& hud, float x, float y);
void placeActiveSpellPanel(KivaSpellHud& hud, float rightX, float topY);
void clampActiveSpellPanelIntoView(KivaSpellHud& hud, float viewWidth, float viewHeight);
void clampSpellPanelsIntoView(KivaSpellHud& hud, float viewWidth, float viewHeight);
