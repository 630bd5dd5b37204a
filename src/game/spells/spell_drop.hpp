#pragma once
// Where a dragged spell lands (a panel cell, an F-key chat macro, a float
// icon on the game area), the float icon limit, the drag ghost, the layout
// edit mode and the confirmation before a panel with spells is deleted.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace sf {
class RenderTarget;
}
struct KivaSpellHud;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// The four fields a panel cell and a float icon share.
struct KivaSpellSlotValues {
    std::string words;
    int item = 0;
    int cat = -1;
    std::string hotkey;
};

// Ends a drag at the point; the drag state is reset in every case.
void dropDraggedSpell(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context);
// A float icon centred on the point; false at the limit or for empty words.
bool addFloatIcon(KivaSpellHudRuntime& runtime, float x, float y, const KivaSpellSlotValues& slot,
                  KivaSpellRuntimeContext& context);
// Copies a slot into a cell of the last hit panel (else the active one).
void setTargetPanelCell(KivaSpellHudRuntime& runtime, int cellIndex, const KivaSpellSlotValues& slot,
                        KivaSpellRuntimeContext& context);
struct KivaFloatIconHit {
    int index = -1;
    bool found = false;
};
KivaFloatIconHit findFloatIconAt(float x, float y, const KivaSpellHud& hud);
// The text next to the dragged icon: over 22 bytes it is cut at a character
// boundary at or before byte 19 and ends in "...".
std::string spellDragGhostText(std::string_view description);
void drawSpellDragGhost(const KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                        const KivaSpellRuntimeContext& context);
void beginHudLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
void endHudLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
void drawPanelDeleteConfirm(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            KivaSpellRuntimeContext& context);
// Cells that fit an extent: floor((extent - 2 margin + gap) / pitch) + 1,
// 1..32.
std::int32_t gridCountForExtent(int margin, int gap, float pitch, float extent);

// A grid of square cells (a spell panel, the buff panel) as its resize
// drag began: its rectangle, grid and the edge held (1..8 of resizeHandleAt).
struct KivaGridResizeStart {
    sf::FloatRect rect;
    int cols = 1;
    int rows = 1;
    int edge = 0;
};
struct KivaGridResize {
    int cols = 1;
    int rows = 1;
    float x = 0.f;
    float y = 0.f;
};
// The grid and position for the pointer at (x, y): a started cell counts,
// the far edge stays put, and with a view above 8 pixels the grid keeps the
// cells that fit and stays inside it.
KivaGridResize resizeGridByEdge(const KivaGridResizeStart& start, int iconPx, int gapPx, int padding, float x, float y,
                                float viewWidth, float viewHeight);
